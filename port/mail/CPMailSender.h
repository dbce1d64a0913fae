#pragma once
// One plain-text e-mail handed to the user's mail program: `xdg-email` composes it there and the
// user sends it. The sender starts the program (never a shell) and follows it in the background:
// the message counts as sent once the program took it and ended well. Nothing leaves without the
// user; the mail server name is kept and never used, and no credential is asked or stored.

#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <string>
#include <vector>

// States of a sender.
constexpr uint8_t kMailSenderIdle = 1;
constexpr uint8_t kMailSenderSending = 2;
constexpr uint8_t kMailSenderSent = 6;
constexpr uint8_t kMailSenderFailed = 7;

constexpr int16_t kMailTextsList = 428;
constexpr int16_t kTextMailProgramMissing = 40; // 42840
constexpr int16_t kTextNoMailClient = 41;       // 42841

// One message: addresses and subject as Pascal strings, the body in a handle followed by a NUL.
class CPMailMessage {
public:
    CPMailMessage() = default;
    ~CPMailMessage();
    CPMailMessage(const CPMailMessage&) = delete;
    CPMailMessage& operator=(const CPMailMessage&) = delete;

    void SetFrom(ConstPStr from) { mFrom.Assign(from); }
    void SetSubject(ConstPStr subject) { mSubject.Assign(subject); }
    void SetTo(ConstPStr to) { mTo.Assign(to); }
    // Frees a body set before; the new handle holds the bytes and a closing NUL.
    void SetBody(const void* data, int32_t length);

    const Str255& GetFrom() const { return mFrom; }
    const Str255& GetSubject() const { return mSubject; }
    const Str255& GetTo() const { return mTo; }
    // The body's bytes without the closing NUL.
    std::string GetBody() const;

private:
    Str255 mFrom;
    Str255 mSubject;
    Handle mBody = nullptr;
    Str255 mTo;
};

class CPMailSender {
public:
    // `server` is accepted and not used: the mail program knows how to send.
    explicit CPMailSender(ConstPStr server);
    virtual ~CPMailSender();
    CPMailSender(const CPMailSender&) = delete;
    CPMailSender& operator=(const CPMailSender&) = delete;

    // Starts the mail program on the message; false, nothing started, for a recipient or subject
    // the program could misread (empty recipient, CR, LF, control characters, a leading '-') or
    // when the program cannot start (no xdg-email: an alert names it).
    virtual bool Send(const CPMailMessage& message);
    // Waits up to `ticks` (1/60 s) for the program; it ending with 0 makes the state 6, any other
    // end 7.
    virtual void Idle(int32_t ticks);
    uint8_t GetState() const { return mState; }
    // The program ended saying that no mail client could be started (xdg-email's exit code 3:
    // none installed, or none set for "mailto:" links).
    bool FoundNoMailClient() const { return mState == kMailSenderFailed && mExitCode == kExitNoTool; }
    // Stops following a program still running; it goes on on its own.
    virtual void Close();

    // The arguments the program is started with (its name first): Windows-1252 made UTF-8, CR
    // line ends made LF.
    static std::vector<std::string> MakeArguments(const CPMailMessage& message);
    // An address or subject handed over as one argument: none may start an option or carry a
    // line end or a control character.
    static bool IsSafeArgument(const Str255& text);

private:
    static constexpr int kExitNoTool = 3;

    uint8_t mState = kMailSenderIdle;
    int mWatcher = -1;
    int mExitCode = 0;
};
