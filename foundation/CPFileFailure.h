#pragma once
// A write the system refused, raised by the file stream: the system's error number and the file
// that refused it. Caught as any CPException (its code and the general text); a failure no caller
// words otherwise is said naming that file and the cause (ReportException).

#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"

class CPFileFailure : public CPException {
public:
    CPFileFailure(int32_t code, const CPFileSpec& file) : CPException(code), mFile(file) {}
    const CPFileSpec& File() const { return mFile; }

private:
    CPFileSpec mFile;
};
