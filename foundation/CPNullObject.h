#pragma once
// The empty base that actions, object-model classes and several views carry; it adds nothing.

class CPNullObject {
public:
    CPNullObject() = default;
};
