#pragma once
// Fills template documents (letters and forms of the word processor, the spreadsheet or plain
// text) with values: each «NAME» mark is overwritten in place by its value, cut or padded with
// blanks to the mark's length, so the file keeps its length and format. Also the object-model
// node of class 'DocV' that stands for one named document variable.

#include "foundation/CPCustomModelObject.h"
#include "foundation/MemoryHandles.h"

#include <cstdint>

struct CPFileSpec;

constexpr int32_t kClassDocVariable = FourCharLo("DocV");

// The marks of the word processor's and the spreadsheet's files (Windows « and »), and of every
// other file (« and » of the stored Mac character set).
constexpr FourCharCode kFileTypeWordDocument = FourCharLo(".DOC");
constexpr FourCharCode kFileTypeSpreadsheet = FourCharLo(".XLS");
constexpr uint8_t kWinOpenMark = 0xAB;
constexpr uint8_t kWinCloseMark = 0xBB;
constexpr uint8_t kMacOpenMark = 0xC7;
constexpr uint8_t kMacCloseMark = 0xC8;

// 25820 "Le document à remplir ne peut pas remplacer son modèle !"
constexpr int16_t kTextOutputIsTemplate = 20;

// The value of a variable: true when `name` is a variable and `value` was written. The context
// is the caller's, passed through unchanged.
using DocVariableCallback = bool (*)(const Str255& name, Str255& value, void* context);

class CPDocVariableObject : public CPTempModelObject {
public:
    CPDocVariableObject(CPModelObject& container, int32_t classCode, const Str255& name);

    // Reads the template whole, replaces its marks and writes the output (named with the
    // template's upper-case type) through a temporary file put in place only when complete.
    // An output naming the template itself is refused. True when the output was written;
    // failures are shown to the user and answered with false, an earlier output left as it was.
    static bool ExpandVariables(const CPFileSpec& documentTemplate, const CPFileSpec& output,
                                DocVariableCallback callback, void* context);
    // Replaces the marks of the image in place; its length never changes.
    static void ReplaceVariables(Handle image, DocVariableCallback callback, void* context, uint8_t openMark,
                                 uint8_t closeMark);

    int32_t GetClassCode() override { return kClassDocVariable; }
    Str255& GetName(Str255& name) override;
    // True for every property; no value is written.
    bool GetProperty(FourCharCode property, CPPropertyValue& value) override;

private:
    Str255 mName;
};
