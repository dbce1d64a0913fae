#pragma once
// The image of an account file's header as its storage layer keeps it, and the steps that
// change it. Every change is written at once through the layer's writer; a write that fails
// puts the image back as it was before the error passes on, so nothing announces a value
// that the file does not hold.

#include "model/account/AccountRecords.h"

#include <cstdint>
#include <functional>
#include <string_view>

class CPResourceStorage;
struct CPFileSpec;

constexpr int32_t kCompteHeaderBlockSize = 512;
constexpr uint8_t kCompteHeaderVersion = 9;

constexpr int16_t kCompteErrorsTextList = 351;
constexpr int16_t kTextCompteVersionRefused = 11; // 35111 "Impossible d'ouvrir cette version de compte !"
constexpr int16_t kCompteQuestionsTextList = 353;
constexpr int16_t kTextLocatePreviousYear =
    12; // 35312 "Indiquez où se trouve le compte de l'année précédente ?"

class VRLCompteHeader {
public:
    // Writes the whole 512-byte block at the start of the account file; raises on failure.
    using Writer = std::function<void(const uint8_t* block, int32_t size)>;

    // A new account's header, created now.
    explicit VRLCompteHeader(Writer writer);

    const CompteFileHeader& Image() const { return mImage; }

    // Takes the image from the first bytes of an account file; fields past the end of a short
    // file keep their values. A version guard other than 0 raises CPException 35111.
    void Load(std::string_view bytes);
    // Stamps the image (kind 1, live, modified now, written by version 9) and writes it.
    void Write();

    // Applies `change` to the image and writes it; a failed write restores the image.
    // The image changed in memory only, what the file's header says of its blocks: written with
    // the next store.
    template <typename Change> void ApplyUnwritten(Change change) { change(mImage); }
    template <typename Change> void Apply(Change change)
    {
        const CompteFileHeader saved = mImage;
        change(mImage);
        try {
            Write();
        } catch (...) {
            mImage = saved;
            throw;
        }
    }

    // The type byte, 0 read as 1.
    uint8_t GetCompteType() const;

    // The previous year's account file when the link resolves (the user may locate a file that
    // moved); otherwise the answer is false and a link flag set is cleared and written (a write
    // refused leaves it for the next look).
    bool LocatePreviousYearAccount(CPResourceStorage& storage, const CPFileSpec& ownFile,
                                   CPFileSpec& previous);
    // Makes, moves or removes the link to the previous year's account; writes the header in
    // every case.
    void SetPreviousYearLink(bool link, const CPFileSpec& target, CPResourceStorage& storage,
                             const CPFileSpec& ownFile);

private:
    CompteFileHeader mImage;
    Writer mWriter;
};
