#pragma once
// What mission rewards are multiples of, from the income as it stands at the moment the
// reward is worked out. Single precision, in the order written.

// The income figures the terms are made of.
struct MissionIncome {
    float tapIncomeTotal = 0;     // sum of the PCs' tap incomes
    float crewGoldPerSecond = 0;  // sum of the hired robbers' gold per second
    bool riot = false;
    bool night = false;
    float company = 1;  // the company upgrade multiplier
};

struct MissionTerms {
    float p = 0;   // effective tap income: 2 x taps (x 2 riot) x company
    float tg = 0;  // taps and crew together: (2 x taps (x 2) + 2 x crew (x 2) (x 1.5)) x company
    float g = 0;   // effective crew income: 2 x crew (x 2 riot) (x 1.5 night) x company
};

MissionTerms ComputeMissionTerms(const MissionIncome& income);
