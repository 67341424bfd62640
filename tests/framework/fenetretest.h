#pragma once
// A fake application for the main window's tests: a calculation data class
// (a mark and a value, with a CRC-based modified state) and a form of two
// bound edits docked into the window's data panel by the start hook, as the
// real application's form is. A value "boum" makes the computation raise; a
// value "refus" fails validation.
#include "framework/documents/donneescalcul.h"
#include "framework/documents/fichpb.h"
#include "framework/fenetre/hooksappli.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/dcgenedit.h"

#include "utility/crc.h"
#include "utility/exception.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"

#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

class FormeFactice : public QWidget
{
public:
    explicit FormeFactice(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("FormeFactice"));
        auto *l = new QVBoxLayout(this);
        GEdRepere = new TdcGenEdit(this);
        GEdRepere->setObjectName(QStringLiteral("GEdRepere"));
        GEdValeur = new TdcGenEdit(this);
        GEdValeur->setObjectName(QStringLiteral("GEdValeur"));
        GEdMasse = new TdcGenEdit(this);
        GEdMasse->setObjectName(QStringLiteral("GEdMasse"));
        for (TdcGenEdit *e : {GEdRepere, GEdValeur, GEdMasse}) {
            e->SetGE_TypeVal(TTypeVal::_string);
            l->addWidget(e);
        }
        GEdMasse->SetGE_TypeVal(TTypeVal::_double);
        l->addStretch(1);
        setMinimumSize(300, 120);
    }

    void Relier(TDataControl *dc)
    {
        GEdRepere->SetDataControl(dc);
        GEdValeur->SetDataControl(dc);
        GEdMasse->SetDataControl(dc);
    }

    TdcGenEdit *GEdRepere;
    TdcGenEdit *GEdValeur;
    TdcGenEdit *GEdMasse;
};

// The form of the running test, set by the start hook.
inline QPointer<FormeFactice> &Forme()
{
    static QPointer<FormeFactice> f;
    return f;
}

struct DonneesFactices
{
    QString Repere;
    bool PremierAffichageFait = false;
    TCalcul *Calcul_ = nullptr;
    QString valeur;
    double masse = 0;
    int8_t etat = 0;
    uint32_t crc = 0, crcDsk = 0;
    int calculs = 0;

    void InitDA()
    {
        Repere.clear();
        valeur = QStringLiteral("1");
        masse = 0;
        CalCRC();
        ClearModified();
    }
    void StrToDA(QString &s, int)
    {
        Repere = ExtraireLigne(s);
        valeur = ExtraireLigne(s);
        masse = StrToFloatDef(ExtraireLigne(s), 0);
        CalCRC();
    }
    QString DAToStr(bool) const { return Repere + CRLF + valeur + CRLF + FloatToStr(masse) + CRLF; }
    void CopierDA(DonneesFactices &src)
    {
        Repere = src.Repere;
        valeur = src.valeur;
        masse = src.masse;
        crc = src.crc;
        crcDsk = src.crcDsk;
    }
    void CalCRC() { crc = CalCRCChaine(DAToStr(false)); }
    bool Modified() const { return crc != crcDsk; }
    void ClearModified() { crcDsk = crc; }
    int8_t ResultatCalcul() const { return etat; }
    void SetResultatCalcul(int8_t e) { etat = e; }
    bool ValiderDonnees() { return valeur != QLatin1String("refus"); }
    void Calculer()
    {
        if (valeur == QLatin1String("boum"))
            throw Exception(QStringLiteral("division par zéro"));
        ++calculs;
        etat = 1;
    }
    void LireFiche()
    {
        if (Forme()) {
            Forme()->GEdRepere->LireValeurS(Repere);
            Forme()->GEdValeur->LireValeurS(valeur);
            Forme()->GEdMasse->LireValeurD(masse);
        }
        CalCRC();
    }
    void AfficherDonnees()
    {
        if (Forme()) {
            Forme()->GEdRepere->AfficherValeurS(Repere);
            Forme()->GEdValeur->AfficherValeurS(valeur);
            Forme()->GEdMasse->AfficherValeurD(masse);
        }
    }
};

using DonneesFacticesAdaptees = TDonneesAdaptees<DonneesFactices>;

inline DonneesFactices &facticesDe(TCalcul &c)
{
    return static_cast<DonneesFacticesAdaptees &>(c.DAP()).Donnees();
}

// The hooks of the fake application: its form docked into the host panel.
inline void InstallerApplicationFactice()
{
    EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesFacticesAdaptees>(); });
    HooksAppli = {};
    HooksAppli.AppliDebut = [](QWidget *hote, TDataControl *dc) {
        auto *f = new FormeFactice(hote);
        f->Relier(dc);
        hote->layout()->addWidget(f);
        Forme() = f;
    };
}

// A document file of calculations named and valued as given, written
// through the document class itself.
inline void EcrireDocument(const QString &chemin, const QString &memo, const QList<QPair<QString, QString>> &calculs)
{
    TFichPb doc;
    doc.MemoFich = memo;
    for (const auto &[nom, valeur] : calculs) {
        auto c = std::make_unique<TCalcul>();
        c->nomtab = nom;
        facticesDe(*c).Repere = nom;
        facticesDe(*c).valeur = valeur;
        facticesDe(*c).CalCRC();
        doc.AddCalcul(std::move(c));
    }
    doc.Ecrire(chemin);
}
