#include "objtab.h"

void TObjTab::Assign(const TObjTab &src)
{
    nomtab = src.nomtab + QStringLiteral("(2)");
}
