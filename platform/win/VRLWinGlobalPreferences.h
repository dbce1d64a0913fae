#pragma once
// The application settings kept in the per-user profile of "Ostrel Editions", section "2.0":
// the last group ("Groupe_FilePath", "Groupe_FileName") and the graphic environment's shown
// state and colour. Values are written the moment they change; destruction writes nothing.

#include "model/group/VRLGlobalPreferences.h"
#include "port/sys/ProfileStore.h"

constexpr const char* kProfileCompany = "Ostrel Editions";
constexpr const char* kProfileProgram = "Virelle";
constexpr const char* kProfileSection = "2.0";

class VRLWinGlobalPreferences : public VRLGlobalPreferences {
public:
    VRLWinGlobalPreferences();

    // Records the stored last group when its file exists.
    void Load() override;
    // The last group when its file exists, else the example group, else the user's choice.
    bool GetStartGroupe(CPFileSpec& spec) override;
    // Records the group and writes both profile values at once.
    void SetLastGroupe(const CPFileSpec& spec) override;
    bool GetLastGroupe(CPFileSpec& spec) override;
    void SaveLastGroupe();
    void SetEnvGraphActif(bool shown) override;
    bool IsEnvGraphActif() override;
    void SetEnvGraphCouleur(ConstPStr style) override;
    bool GetEnvGraphCouleur(Str255& style) override;

private:
    Str255 ReadText(const char* name) const;
    void WriteText(const char* name, std::string_view win1252);

    port::ProfileStore mProfile;
};
