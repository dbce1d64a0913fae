/*
 * Opens the statements window of an account by building its report frame, starting the module and
 * then showing the result.
 */
#include "app/VRLMFCCompteReleves.h"

namespace {

constexpr int32_t kCompteRelevesDefaultWidth = 720;
constexpr int32_t kCompteRelevesDefaultHeight = 320;

} // namespace

VRLMFCCompteReleves::VRLMFCCompteReleves(VRLCompte* compte, bool attached)
    : VRLMFCReportHost<VRLCompteReleves>(compte, attached)
{
    // The frame must exist before Start runs, and the account must not be null.
    Build(*compte, kRelevesKind, kRelevesResource, "VRLCOMPTE_RELEVES", kCompteRelevesDefaultWidth, kCompteRelevesDefaultHeight);
    Start();
    Show();
}
