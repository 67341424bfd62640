#pragma once
// What every control bound to a data-binding panel (framework/saisie/datacontrol.h)
// holds and offers alike: its relay (framework/saisie/relais.h), the refusal of input
// while it shows several differing values, and the text it last displayed.
// The control derives from its Qt widget first and from this second; it
// creates the relay in its constructor with its own callbacks.
#include <QString>

#include <memory>

class TDataControl;
class TdcBaseRelais;

class TControleLie
{
public:
    TControleLie(const TControleLie &) = delete;
    TControleLie &operator=(const TControleLie &) = delete;

    TDataControl *DataControl() const;
    void SetDataControl(TDataControl *dc);
    // The name of the undo step this control causes; empty: its name.
    QString URtext() const;
    void SetURtext(const QString &t);
    // Read-only while the control shows several objects whose values differ.
    bool RefuserSaisieMult() const { return FRefuserSaisieMult; }
    void SetRefuserSaisieMult(bool r) { FRefuserSaisieMult = r; }
    TdcBaseRelais *Relais() const { return FBRel.get(); }
    bool AffichageMultiple() const;

protected:
    TControleLie();
    ~TControleLie();

    std::unique_ptr<TdcBaseRelais> FBRel;
    bool FRefuserSaisieMult = false;
    QString savAff;
};
