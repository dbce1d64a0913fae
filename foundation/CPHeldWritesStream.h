#pragma once
// A stream over a document's file that can hold its writes in memory. While it holds, writes
// and length changes go no further than memory and every read sees them over the file's bytes;
// its owner then takes what is held as writes and a length, stores them through a journal of
// its own and lets them go. While it does not hold, it is the file. The account files put it
// under their ".RSC" storage, so that what a command changes there is stored with the rest of
// the command, whole or not at all.

#include "foundation/CPStream.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <vector>

class CPFileStream;

class CPHeldWritesStream : public CPStream {
public:
    struct HeldWrite {
        int32_t offset = 0;
        std::vector<uint8_t> bytes;
    };
    // Who writes part of a command's bytes only once the command's changes are made (a storage
    // that writes its index once a command, not once a record): asked before what is held is taken.
    class Completer {
    public:
        virtual void CompleteHeldWrites() = 0;

    protected:
        ~Completer() = default;
    };

    // `startHolding` is asked before a write or a length change while nothing is held: true
    // holds that one and every later one until Release. It may raise, which refuses the write.
    // The file is not owned and must stay open while the stream lives.
    CPHeldWritesStream(CPFileStream& file, std::function<bool()> startHolding);

    bool Holding() const { return mHolding; }
    // Whether a change begun now is held: asks `startHolding` as a write would (and may raise
    // as it does), so that the change's owner joins the command before it writes anything.
    bool HoldsChange();
    // Holds from now on, whatever `startHolding` would answer.
    void Hold();
    // At most one; nullptr takes it away. It must outlive the stream or be taken away first.
    void SetCompleter(Completer* completer) { mCompleter = completer; }
    // What is held, in offset order, none overlapping another; the file's bytes that a length
    // cut took and the writes since did not give back come as zeros. The completer writes its
    // part first.
    std::vector<HeldWrite> HeldWrites();
    // The length the file is to have; -1 when it keeps the one it had when the holding began.
    // The completer writes its part first.
    int32_t HeldLength();
    // Forgets what is held (written in place, or dropped with the file as it is) and stops
    // holding.
    void Release();
    // Refuses every later write (the file is behind what was held, and must stay so); reads still
    // see what is held.
    void Refuse() { mRefused = true; }
    // The same, each later write raising `why` (a refusal already said raises the silent code).
    void Refuse(std::exception_ptr why)
    {
        mRefused = true;
        mRefusal = std::move(why);
    }
    // Takes writes again: the file caught up with what was held (written in place since).
    void Accept()
    {
        mRefused = false;
        mRefusal = nullptr;
    }

    void Seek(int32_t offset, uint8_t mode) override;
    int32_t GetPos() override { return mPosition; }
    void SetLength(int32_t length) override;
    int32_t GetLength() override;
    void Write(const void* bytes, int32_t& count) override;
    void Read(void* bytes, int32_t& count) override;
    void ReadAt(int32_t offset, void* bytes, int32_t& count) override;

private:
    // Before a change: refused, or held from now on when the owner says so.
    void BeforeChange();
    void Keep(int32_t offset, const uint8_t* bytes, int32_t count);
    void CutAt(int32_t length);

    void Complete();

    CPFileStream& mFile;
    std::function<bool()> mStartHolding;
    Completer* mCompleter = nullptr;
    bool mHolding = false;
    bool mRefused = false;
    std::exception_ptr mRefusal;
    int32_t mPosition = 0;
    // While holding: the length the file had, the lowest length set since (the file's bytes
    // from there on read as zeros) and the length now.
    int32_t mHeldFrom = 0;
    int32_t mFileBytesEnd = 0;
    int32_t mLength = 0;
    // The bytes written, by offset; no two overlap or touch.
    std::map<int32_t, std::vector<uint8_t>> mExtents;
};
