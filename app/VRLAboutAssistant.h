#pragma once
// The about box: a two-page assistant of acknowledgements (a thanks page and a testers page),
// every text from string list 422. It shows and changes nothing else.

#include "ui/dialogs/CPUserAssistant.h"

class VRLAboutAssistant : public CPUserAssistant {
public:
    VRLAboutAssistant();
    ~VRLAboutAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;

private:
    struct Line {
        int16_t text;
        int16_t gap;
        bool bold;
    };
    int16_t RunPage(int16_t titleText, int16_t headingText, const Line* lines, int count);
};
