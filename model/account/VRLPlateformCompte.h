#pragma once
// The document base of an account: the place of the framework's document class under a class
// of the system's own. It keeps nothing; its owner argument is accepted and not used.

class VRLPlateformCompte {
public:
    explicit VRLPlateformCompte(void* owner) {}
    virtual ~VRLPlateformCompte() = default;
    VRLPlateformCompte(const VRLPlateformCompte&) = delete;
    VRLPlateformCompte& operator=(const VRLPlateformCompte&) = delete;
};
