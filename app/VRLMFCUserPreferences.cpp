#include "app/VRLMFCUserPreferences.h"

VRLMFCUserPreferences::VRLMFCUserPreferences(VRLGlobalPreferences* settings, const CPFileSpec& file)
    : VRLWinUserPreferences(settings, file)
{
    CurrentGroupe = this;
}
