#include "app/VRLMFCCompteReleves.h"

namespace {

constexpr int32_t kDefaultWidth = 720;
constexpr int32_t kDefaultHeight = 320;

} // namespace

VRLMFCCompteReleves::VRLMFCCompteReleves(VRLCompte* compte, bool attached)
    : VRLMFCReportHost<VRLCompteReleves>(compte, attached)
{
    Build(*compte, kRelevesKind, kRelevesResource, "VRLCOMPTE_RELEVES", kDefaultWidth, kDefaultHeight);
    Start();
    Show();
}
