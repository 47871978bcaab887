/*
 * Scales raw tap and crew income into the three reward bases; night raises the crew's share, riot
 * and company both shares.
 */
#include "game/missions/MissionTerms.h"

MissionTerms ComputeMissionTerms(const MissionIncome& in) {
    const float riot = in.riot ? 2.0f : 1.0f;
    const float night = in.night ? 1.5f : 1.0f;
    const float taps = 2 * in.tapIncomeTotal * riot;
    const float crew = 2 * in.crewGoldPerSecond * riot * night;
    return {taps * in.company, (taps + crew) * in.company, crew * in.company};
}
