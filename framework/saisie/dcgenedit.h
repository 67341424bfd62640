#pragma once
// The bound typed edit: a typed edit (framework/saisie/genedit.h) that a
// data-binding panel (framework/saisie/datacontrol.h) fills and reads back through
// its relay (framework/saisie/relais.h). The application never touches its text: it
// displays with the AfficherValeur routines and reads with the LireValeur
// routines, from the panel's display and read handlers, and changes it by
// program with TypeText. Text() and text() raise an exception.
#include "framework/saisie/controlelie.h"
#include "framework/saisie/genedit.h"

#include <QString>

class TdcGenEdit : public TCustomGenEdit, public TControleLie
{
    Q_OBJECT

public:
    explicit TdcGenEdit(QWidget *parent = nullptr);
    ~TdcGenEdit() override;

    // One object's value for display (several objects in a pass merge).
    void AfficherValeurI(int32_t valeur);
    void AfficherValeurD(double valeur);
    void AfficherValeurDT(double valeur);
    void AfficherValeurS(const QString &valeur);
    // Reads the edit back into one object's value; the value is left as it
    // is when the edit gives nothing (a mixed field left untouched). A
    // changed text that does not read raises Exception.
    void LireValeurI(int32_t &valeur);
    void LireValeurD(double &valeur);
    void LireValeurDT(double &valeur);
    void LireValeurS(QString &valeur);

    // Writes a text by program as if the user had typed it and left the
    // field; the panel records it at its next detection.
    void TypeText(const QString &texte);
    // True while the edit shows the mixed state.
    bool GetValOK() const override;

    // The text belongs to the panel: reading or writing it raises Exception.
    [[noreturn]] QString Text() const;
    [[noreturn]] void SetText(const QString &texte);
    [[noreturn]] QString text() const;
    [[noreturn]] void setText(const QString &texte);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Builds the text of an object's value, hands it to the relay and reads
    // back what the relay gives; false when it gives nothing.
    bool LireTexte(QString &texte);
    // Reads a real back from texte (valeur as displayed), divided by coef;
    // an unreadable changed text raises Exception. commeMontre: the value
    // is rounded as the field's format shows it.
    void LireReel(double &valeur, QString texte, double coef, bool commeMontre);
    [[noreturn]] void AccesInterdit() const;
    void ApresCollage();
};
