#include "uneligne.h"

#include "utility/textesaisi.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QValidator>

namespace {

// A validator that accepts every text once made one line; the edit then
// takes the text as made (the cursor where it stood, counted in the text
// made one line).
class TValidateurUneLigne : public QValidator
{
public:
    TValidateurUneLigne(bool garderTabulation, QObject *parent) : QValidator(parent), FTabulation(garderTabulation) {}

    State validate(QString &texte, int &position) const override
    {
        const QString ligne = TexteSurUneLigne(texte, FTabulation);
        if (ligne != texte) {
            position = int(TexteSurUneLigne(texte.left(position), FTabulation).size());
            texte = ligne;
        }
        return Acceptable;
    }

private:
    bool FTabulation;
};

} // namespace

void LimiterAUneLigne(QLineEdit *ligne, bool garderTabulation)
{
    ligne->setValidator(new TValidateurUneLigne(garderTabulation, ligne));
}

std::optional<QString> DemanderUneLigne(QWidget *parent, const QString &titre, const QString &invite,
                                        const QString &texte, bool garderTabulation)
{
    QInputDialog saisie(parent);
    saisie.setObjectName(QStringLiteral("InputQuery"));
    saisie.setWindowTitle(titre);
    saisie.setLabelText(invite);
    saisie.setTextValue(texte);
    if (auto *ligne = saisie.findChild<QLineEdit *>())
        LimiterAUneLigne(ligne, garderTabulation);
    if (saisie.exec() != QDialog::Accepted)
        return std::nullopt;
    return saisie.textValue();
}
