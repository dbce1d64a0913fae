#pragma once
// The interface of every object that writes itself to and reads itself from a byte stream:
// arrays, record sets, periods, documents and their records.

class CPStream;

class CPPersistent {
public:
    virtual ~CPPersistent() = default;

    virtual void ReadFrom(CPStream& stream) = 0;
    virtual void WriteTo(CPStream& stream) const = 0;

protected:
    CPPersistent() = default;
    CPPersistent(const CPPersistent&) = default;
    CPPersistent& operator=(const CPPersistent&) = default;
};
