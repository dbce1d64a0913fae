#pragma once
// The application settings: the group opened last, the graphic environment's two settings and
// the end of every formula chain (standard functions and variables). One object for the run,
// TheGlobalPreferences; the storage layer keeps the values between runs.

#include "foundation/CPFileSpec.h"
#include "foundation/CPPersistent.h"
#include "foundation/CPStandardFunctions.h"
#include "foundation/CPStandardVariables.h"
#include "foundation/Str255.h"

#include <cstdint>

constexpr int32_t kGlobalPreferencesVersion = 1;
constexpr int16_t kTextExampleGroupe = 8; // 36008 "Dizorod de la famille"
constexpr int16_t kApplicationTextsList = 360;

class VRLGlobalPreferences : public CPPersistent, public CPStandardFunctions, public CPStandardVariables {
public:
    VRLGlobalPreferences();
    // Writes nothing: the storage layer records the last group when it is set.
    ~VRLGlobalPreferences() override = default;

    // Stream form: int32 version (0 or 1 read), a byte for the last group, then its 516 bytes.
    void ReadFrom(CPStream& stream) override;
    void WriteTo(CPStream& stream) const override;

    virtual void Load() = 0;
    virtual bool HasLastGroupe() const { return mHasLastGroupe; }
    // The recorded group, else the last or the example group, else the fallback.
    virtual bool GetStartGroupe(CPFileSpec& spec);
    virtual void SetLastGroupe(const CPFileSpec& spec);
    virtual bool GetLastGroupe(CPFileSpec& /*spec*/) { return false; }
    // "Dizorod de la famille.GDC" in the container's examples folder; filled even when missing.
    virtual bool GetExampleGroupe(CPFileSpec& spec);
    virtual bool GetFallbackGroupe(CPFileSpec& /*spec*/) { return false; }
    virtual void SetEnvGraphActif(bool /*shown*/) {}
    virtual bool IsEnvGraphActif() { return true; }
    virtual void SetEnvGraphCouleur(ConstPStr /*style*/) {}
    virtual bool GetEnvGraphCouleur(Str255& /*style*/) { return false; }

protected:
    bool mHasLastGroupe = false;
    CPFileSpec mLastGroupe;
};

// The application settings; set by the container's start, emptied by its destructor.
extern VRLGlobalPreferences* TheGlobalPreferences;
