/*
 * Passes the preference records to their initializers at construction; backup and echeancier are
 * left out and keep their in-class zeros, so automatic backup starts switched off.
 */
#include "model/group/GroupModulePrefs.h"

GroupModulePrefs::GroupModulePrefs()
{
    ClearAddressLines(adresse);
    InitFlagPairB(dizorod.flags);
    InitFlagPair(soldes);
    InitModulePeriodPrefs(bilan);
    InitModulePeriodPrefsF(affectations);
    InitModulePeriodPrefsG(bilanCroise);
    InitModulePeriodPrefsB(filtres);
    InitModulePeriodPrefsD(tresor);
    InitModulePeriodPrefsC(titres);
    InitModulePeriodPrefsE(budget);
    InitConversion(euroConverter);
    InitUserPrefsRecord(envoiSoldes);
    InitGraphOptions(graph.options);
    InitPreviousYearPeriod(livre);
}
