/*
 * Forwards the panel, step-name and multiple-display queries of a bound control to its relay. Each
 * call dereferences FBRel, so the deriving control must have created the relay first.
 */
#include "controlelie.h"

#include "framework/saisie/relais.h"

TControleLie::TControleLie() = default;

TControleLie::~TControleLie() = default;

TDataControl *TControleLie::DataControl() const
{
    return FBRel->DataControl();
}

void TControleLie::SetDataControl(TDataControl *dc)
{
    FBRel->SetDataControl(dc);
}

QString TControleLie::URtext() const
{
    return FBRel->URtext();
}

void TControleLie::SetURtext(const QString &t)
{
    FBRel->SetURtext(t);
}

bool TControleLie::AffichageMultiple() const
{
    return FBRel->AffichageMultiple();
}
