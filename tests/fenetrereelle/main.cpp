// Test entry point of the tests through a real window system: the X server
// and its window manager are started first, then the application on the xcb
// platform of that server, as the program itself runs on a desktop.
#include "environnementx.h"

#include "framework/ecran/application.h"
#include "framework/ecran/services.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<ServeurX> serveur;
QString manquants, echec;

class Environnement : public ::testing::Environment
{
public:
    Environnement(int &argc, char **argv) : m_argc(argc), m_argv(argv) {}

    void SetUp() override
    {
        manquants = ServeurX::ProgrammesManquants().join(QStringLiteral(", "));
        if (manquants.isEmpty()) {
            serveur = std::make_unique<ServeurX>();
            if (serveur->Demarrer(echec)) {
                qputenv("DISPLAY", serveur->Affichage().toLocal8Bit());
                qputenv("QT_QPA_PLATFORM", "xcb");
            } else {
                serveur.reset();
            }
        }
        // Without a server the application still exists, off screen, so
        // that each test can say why it does not run.
        if (!serveur)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_appli = std::make_unique<TApplication>(m_argc, m_argv);
        QApplication::setApplicationName(QStringLiteral("Talmir"));
        QApplication::setOrganizationName(QStringLiteral("TalmirTests"));
        InstallerServicesFenetres(*m_appli);
    }

    void TearDown() override
    {
        m_appli.reset();
        serveur.reset();
    }

private:
    int &m_argc;
    char **m_argv;
    std::unique_ptr<TApplication> m_appli;
};

} // namespace

const ServeurX *EnvironnementX::Serveur()
{
    return serveur.get();
}

QString EnvironnementX::ProgrammesManquants()
{
    return manquants;
}

QString EnvironnementX::Echec()
{
    return echec;
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    static int argcAppli = argc;
    ::testing::AddGlobalTestEnvironment(new Environnement(argcAppli, argv));
    return RUN_ALL_TESTS();
}
