#pragma once
// A node of the object model: the system's objects addressed as a tree of nodes with a class
// code, a name, an id and an index, elements fetched by class code, and properties read and
// written by four-character codes. Documents, windows and modules embed one; records are reached
// through short-lived nodes.

#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <memory>

class CPNullObject;

// The property codes the library knows; the first character in memory first.
constexpr FourCharCode kPropertyName = FourCharLo("name");
constexpr FourCharCode kPropertyId = FourCharLo("id  ");
constexpr FourCharCode kPropertyIndex = FourCharLo("indx");

// A property value as it travels between nodes: nothing yet, a number, an integer, a flag or
// a text.
class CPPropertyValue {
public:
    enum class Kind { kNone, kNumber, kInteger, kFlag, kText };

    CPPropertyValue() = default;
    static CPPropertyValue Number(double number);
    static CPPropertyValue Integer(int32_t integer);
    static CPPropertyValue Flag(bool flag);
    static CPPropertyValue Text(const Str255& text);

    Kind GetKind() const { return mKind; }
    double GetNumber() const { return mNumber; }
    int32_t GetInteger() const { return mInteger; }
    bool GetFlag() const { return mInteger != 0; }
    const Str255& GetText() const { return mText; }

private:
    Kind mKind = Kind::kNone;
    double mNumber = 0;
    int32_t mInteger = 0;
    Str255 mText;
};

class CPModelObject;

// Gives a node back when its request is done: a temporary node is deleted, a node that lives
// inside its object is left alone.
struct CPModelObjectRelease {
    void operator()(CPModelObject* node) const;
};
using CPModelObjectPtr = std::unique_ptr<CPModelObject, CPModelObjectRelease>;

class CPModelObject {
public:
    CPModelObject() = default;
    virtual ~CPModelObject() = default;
    CPModelObject(const CPModelObject&) = delete;
    CPModelObject& operator=(const CPModelObject&) = delete;

    // The object the node is part of; none here.
    virtual CPNullObject* GetObject();
    virtual int32_t GetClassCode();
    virtual Str255& GetName(Str255& name);
    // Out arguments are written only when the answer is true.
    virtual bool GetID(int32_t& id);
    virtual bool GetIndex(int32_t& index);
    virtual bool CountElements(int32_t classCode, int32_t& count);
    virtual bool GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node);
    virtual bool GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node);
    virtual bool SetProperty(FourCharCode property, const CPPropertyValue& value);
    // 'name' always, 'id  ' and 'indx' when the node has them.
    virtual bool GetProperty(FourCharCode property, CPPropertyValue& value);
    virtual bool GetPropertyObject(FourCharCode property, CPModelObjectPtr& node);
    virtual bool CreateElement(int32_t classCode, CPModelObjectPtr& node);
    // True when the object behind the node was deleted.
    virtual bool Delete();

    // Called when a request is done with the node: nothing for a node that lives inside its object.
    virtual void Release() {}
};

// The node embedded in an object that answers for its contents; lives as long as that object.
class CPDefinedModelObject : public CPModelObject {
public:
    CPDefinedModelObject() = default;
};
