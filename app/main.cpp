#include "app/VRLMFCApp.h"

int main(int argc, char** argv)
{
    return RunVirelle(argc, argv);
}
