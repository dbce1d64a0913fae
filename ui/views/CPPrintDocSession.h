#pragma once
// The brackets of one print job and of one page: begun through the handler, ended when the
// bracket ends (End) or, as a last resort, when it is destroyed. An aborted job ends with
// AbortDoc; a job or page that never began is not ended.

class CPPrintDoc;
class CPPrintFormat;
class CPPrintHandler;
class CPPrintPage;

class CPPrintDocSession {
public:
    CPPrintDocSession(CPPrintHandler* handler, CPPrintDoc* job, CPPrintFormat* format);
    // Ends the job when begun; a failure there is dropped.
    virtual ~CPPrintDocSession();
    CPPrintDocSession(const CPPrintDocSession&) = delete;
    CPPrintDocSession& operator=(const CPPrintDocSession&) = delete;

    virtual bool Begin();
    virtual void End();
    void Abort() { mAborted = true; }
    bool IsAborted() const { return mAborted; }
    bool IsBegun() const { return mBegun; }
    CPPrintDoc* GetDoc() const { return mJob; }

private:
    CPPrintHandler* mHandler;
    CPPrintDoc* mJob;
    [[maybe_unused]] CPPrintFormat* mFormat;
    bool mBegun = false;
    bool mAborted = false;
};

class CPPrintPageSession {
public:
    CPPrintPageSession(CPPrintHandler* handler, CPPrintDoc* job, CPPrintPage* page, CPPrintFormat* format);
    // Ends the page when begun; a failure there is dropped (End passes it on).
    virtual ~CPPrintPageSession();
    CPPrintPageSession(const CPPrintPageSession&) = delete;
    CPPrintPageSession& operator=(const CPPrintPageSession&) = delete;

    virtual bool Begin();
    virtual void End();
    bool IsBegun() const { return mBegun; }
    CPPrintPage* GetPage() const { return mPage; }
    CPPrintDoc* GetDoc() const { return mJob; }

private:
    CPPrintHandler* mHandler;
    CPPrintDoc* mJob;
    CPPrintPage* mPage;
    [[maybe_unused]] CPPrintFormat* mFormat;
    bool mBegun = false;
};
