#pragma once
// An operation and its split lines brought together into another currency: each split line is
// converted once, and the operation is what its own line (what its lines leave) converts to plus
// its lines as converted, so that a converted operation is always the sum of its converted lines.
// Every door that brings operations from another currency (a converted copy, an import, a paste)
// settles them through it.

#include <functional>

struct OperationRecord;
struct SousOperationRecord;

class ConvertedSplitOperation {
public:
    using Convert = std::function<double(double)>;
    // `written`: the operation as its source holds it; `convert`: the door's conversion of one amount.
    ConvertedSplitOperation(const OperationRecord& written, Convert convert);
    // One of its split lines, as the source holds it and as the door converted it.
    void AddLine(const SousOperationRecord& written, const SousOperationRecord& converted);
    bool HasLines() const { return mLineCount > 0; }
    // The converted operation's amount, VAT and split sums as its converted lines make them.
    void Settle(OperationRecord& converted) const;
    // Whether Settle would change the amount or VAT of `converted`.
    bool Changes(const OperationRecord& converted) const;

private:
    Convert mConvert;
    double mWrittenAmount = 0.0;
    double mWrittenTva = 0.0;
    double mWrittenLines = 0.0;
    double mWrittenLinesTva = 0.0;
    double mConvertedLines = 0.0;
    double mConvertedLinesTva = 0.0;
    int mLineCount = 0;
};
