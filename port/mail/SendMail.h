#pragma once
// Sending one e-mail through the user's mail program (CPMailSender), with a time-out.

#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <string>

// The body is the handle's data (its whole data size); the handle stays the caller's.
bool SendMail(ConstPStr from, ConstPStr to, ConstPStr subject, Handle body, ConstPStr server,
              uint16_t timeout);
// True only when the mail program took the message within `timeout` seconds.
bool SendMailBuffer(ConstPStr from, ConstPStr to, ConstPStr subject, const void* body, int32_t length,
                    ConstPStr server, uint16_t timeout);

// The program started in place of "xdg-email" (tests); an empty name restores it.
void SetMailProgram(std::string program);
const std::string& GetMailProgram();
