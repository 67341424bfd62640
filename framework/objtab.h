#pragma once
// The object that one tab of the data tab strip holds: tab 0 holds a plain
// one named "PG" (the memo page), every other tab a calculation.
#include <QString>

class TObjTab
{
public:
    TObjTab() = default;
    virtual ~TObjTab() = default;
    TObjTab(const TObjTab &) = delete;
    TObjTab &operator=(const TObjTab &) = delete;

    // Copies src into this object; the copy is named after src with "(2)"
    // behind. A derived class runs this step first, then copies its own data.
    virtual void Assign(const TObjTab &src);

    QString nomtab;
};
