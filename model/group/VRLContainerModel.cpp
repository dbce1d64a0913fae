// The container as the root of the object model: the open group, the open documents, document
// variables by name, and the application's folders and files as properties.

#include "foundation/CPDocVariableObject.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FileFunctions.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <new>

namespace {

constexpr int32_t kClassGroupe = FourCharLo("Grpe");
constexpr int32_t kClassCompte = FourCharLo("Cpte");
constexpr int32_t kClassDocument = FourCharLo("docu");
constexpr FourCharCode kPropertyGroupeObject = FourCharLo("Cpts");

// Three letters and the florin sign (0xC4 in the Mac form), first character in memory first.
constexpr FourCharCode FolderCode(const char (&letters)[4])
{
    // The casts to uint8_t keep a letter from being sign-extended over the higher bytes. "Dev"
    // gives 0x44, 0x65, 0x76, then 0xC4, that is 0xC4766544. The array size of 4 counts the
    // closing zero, which is not used.
    return FourCharCode(uint8_t(letters[0])) | (FourCharCode(uint8_t(letters[1])) << 8) |
           (FourCharCode(uint8_t(letters[2])) << 16) | (FourCharCode(0xC4) << 24);
}

enum class Place : uint8_t {
    kModele,
    kModeles,
    kDocumentation,
    kDocumentationHTML,
    kExemples,
    kApplication,
    kGroupe
};

// kind has a meaning only with Place::kModele; the other places carry 0 and GetProperty does not
// read it for them.
struct FolderProperty {
    FourCharCode code;
    Place place;
    ModeleKind kind;
};

constexpr FolderProperty kFolderProperties[] = {
    {FolderCode("Dev"), Place::kModele, 1},
    {FolderCode("Cat"), Place::kModele, 2},
    {FolderCode("Mde"), Place::kModele, 4},
    {FolderCode("OpA"), Place::kModele, 5},
    {FolderCode("OpP"), Place::kModele, 6},
    {FolderCode("Rem"), Place::kModele, 7},
    {FolderCode("Cpt"), Place::kModele, 8},
    {FolderCode("Cou"), Place::kModele, 9},
    {FolderCode("Doc"), Place::kModele, 10},
    {FolderCode("RIB"), Place::kModele, 11},
    {FolderCode("Mod"), Place::kModeles, 0},
    {FolderCode("Hlp"), Place::kDocumentation, 0},
    {FolderCode("Htm"), Place::kDocumentationHTML, 0},
    {FolderCode("Exp"), Place::kExemples, 0},
    {FolderCode("App"), Place::kApplication, 0},
    {FolderCode("Grp"), Place::kGroupe, 0},
};

CPModelObjectPtr NodeOf(CPDefinedModelObject& object)
{
    return CPModelObjectPtr(&object);
}

} // namespace

// Each folder code is answered with a path as text, worked out at the time of the call. Codes
// outside the table go to the base class.
bool VRLContainer::GetProperty(FourCharCode property, CPPropertyValue& value)
{
    for (const FolderProperty& entry : kFolderProperties) {
        if (entry.code != property)
            continue;
        CPFileSpec spec;
        switch (entry.place) {
        case Place::kModele:
            GetModeleFolder(entry.kind, spec);
            break;
        case Place::kModeles:
            GetModelesFolder(spec);
            break;
        case Place::kDocumentation:
            GetDocumentationFolder(spec);
            break;
        case Place::kDocumentationHTML:
            GetDocumentationHTMLFolder(spec);
            break;
        case Place::kExemples:
            GetExemplesFolder(spec);
            break;
        case Place::kApplication:
            GetApplicationFileSpec(spec);
            break;
        case Place::kGroupe:
            // With a group open this is the path of the group's own file; without one, the models
            // folder stands in, so the property still has an answer.
            if (CurrentGroupe != nullptr)
                CurrentGroupe->GetFileSpec(spec);
            else
                GetModelesFolder(spec);
            break;
        }
        Str255 path;
        FileSpecToPath(spec, path.GetPtr());
        value = CPPropertyValue::Text(path);
        return true;
    }
    return CPDefinedModelObject::GetProperty(property, value);
}

// Only the open group is offered as an object here. Without a group the result is false and node
// is left untouched.
bool VRLContainer::GetPropertyObject(FourCharCode property, CPModelObjectPtr& node)
{
    if (property != kPropertyGroupeObject)
        return CPDefinedModelObject::GetPropertyObject(property, node);
    if (CurrentGroupe == nullptr)
        return false;
    node = NodeOf(*CurrentGroupe);
    return true;
}

// Must agree with GetElementByIndex, since a caller walks from 1 to this count. The document class
// counts the group too: two accounts and an open group make 3. An unknown class returns false and
// leaves count alone.
bool VRLContainer::CountElements(int32_t classCode, int32_t& count)
{
    const int32_t groupe = CurrentGroupe != nullptr ? 1 : 0;
    const int32_t documents = int16_t(CountDocuments());
    if (classCode == kClassGroupe)
        count = groupe;
    else if (classCode == kClassCompte)
        count = documents;
    else if (classCode == kClassDocument)
        count = documents + groupe;
    else
        return false;
    return true;
}

// Indexes start at 1. False leaves node as it was, whether the class is unknown, the index is out
// of range or the document is missing.
bool VRLContainer::GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node)
{
    // As unsigned, a negative index becomes very large (-1 gives 4294967295) and fails the upper
    // bound tests, so no separate test for it is needed.
    const auto at = uint32_t(index);
    const uint32_t groupe = CurrentGroupe != nullptr ? 1 : 0;
    // A negative count is raised to 0 first; converted directly it would become a huge bound. The
    // limit also keeps the later cast of n to int16_t exact.
    const auto documents = uint32_t(std::max<int16_t>(CountDocuments(), 0));
    auto document = [&](uint32_t n) {
        if (n < 1 || n > documents)
            return false;
        VRLCompte* compte = GetNthDocument(int16_t(n));
        if (compte == nullptr)
            return false;
        node = NodeOf(*compte);
        return true;
    };
    if (classCode == kClassGroupe) {
        if (at != 1 || groupe == 0)
            return false;
        node = NodeOf(*CurrentGroupe);
        return true;
    }
    if (classCode == kClassCompte)
        return document(at);
    if (classCode == kClassDocument) {
        if (at < 1 || at > documents + groupe)
            return false;
        // The group comes before the accounts. With a group and two accounts, index 1 is the
        // group, 2 the first account and 3 the second; without a group, index 1 is the first
        // account.
        if (groupe != 0 && at == 1) {
            node = NodeOf(*CurrentGroupe);
            return true;
        }
        // Cannot fall to 0: with a group open, index 1 has already returned above.
        return document(at - groupe);
    }
    return false;
}

// Only document variables can be reached by name; groups and accounts go by index or property.
bool VRLContainer::GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node)
{
    if (classCode != kClassDocVariable)
        return false;
    // The object is made for whatever name is given, without looking first whether such a variable
    // exists. With nothrow, a lack of memory gives null and so false, not an exception.
    auto* variable = new (std::nothrow) CPDocVariableObject(*this, kClassDocVariable, name);
    if (variable == nullptr)
        return false;
    node = CPModelObjectPtr(variable);
    return true;
}
