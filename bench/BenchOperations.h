#pragma once
// The operations the transfer-text benchmarks fill an account with: one in three split in two
// lines, one in ten with a small note.

#include "foundation/CPText.h"
#include "foundation/Str255.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"

#include <cstring>
#include <string>

namespace bench {

// `count` operations; with `categories` above 0 each takes one of the categories 1 to that.
inline void AddBenchOperations(VRLCompte& compte, int count, int categories = 0)
{
    for (int i = 0; i < count; ++i) {
        OperationRecord operation;
        InitOperationForCompte(operation, compte, false);
        operation.amount = -1.25 * (i % 400);
        operation.state = uint8_t(i % 3);
        if (categories > 0)
            operation.categoryId = int16_t(i % categories + 1);
        const Str255 label = Str255::FromUtf8("Opération " + std::to_string(i));
        std::memcpy(operation.label, label.GetPtr(), size_t(label.GetLength()) + 1);
        int32_t position = 0;
        compte.AddOperation(operation, position, false);
        if (i % 3 == 0) {
            for (int line = 0; line < 2; ++line) {
                SousOperationRecord sousOperation;
                InitSousOperationOf(sousOperation, operation);
                sousOperation.amount = operation.amount / 2;
                int32_t linePosition = 0;
                compte.AddSousOperation(position, sousOperation, linePosition);
            }
        }
        if (i % 10 == 0) {
            CPText text(Str255::FromUtf8("Note de l'opération\r\navec deux lignes").GetPtr());
            compte.SetSmallNote(FourCharLo("oper"), position, 0, text, VRLSmallNoteInfos{});
        }
    }
}

} // namespace bench
