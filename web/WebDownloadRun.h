#pragma once
// The run that the rate and security downloads share: the publisher's key is checked before
// anything is fetched from the web, a script that brings no text is a failure, and whatever
// ends the run (a refused script, a statement's error, the user's cancel) becomes its text.

class CPWebAccess;
class Str255;

// Runs the named script of the access's location under a new number; true when it ran to its
// end or a callback stopped it. False with the reason in `error` (Windows-1252) otherwise: the
// session's text when the fetch failed, "Script introuvable : " + the name when no text came.
bool RunDownloadScript(CPWebAccess& access, const Str255& scriptName, Str255& error);
