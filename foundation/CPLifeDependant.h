#pragma once
// The dependent side of a lifetime link: an object on the heap that its controller deletes
// when the controller goes, and that takes itself off the controller's list when deleted first.

class CPLifeControler;

class CPLifeDependant {
public:
    explicit CPLifeDependant(CPLifeControler* controller);
    CPLifeDependant(const CPLifeDependant&) = delete;
    CPLifeDependant& operator=(const CPLifeDependant&) = delete;
    virtual ~CPLifeDependant();

    CPLifeControler* GetControler() const { return mControler; }

private:
    CPLifeControler* const mControler;
};
