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
// CTest's limit for one test (one process), as tests/CMakeLists.txt gives
// it, the room kept after a test's deadline, and the time the server's
// start took at most and in fact.
constexpr std::chrono::seconds delaiCTest(TALMIR_DELAI_CTEST);
constexpr std::chrono::seconds marge(30);
constexpr std::chrono::seconds demarrageMax(60);
static_assert(delaiCTest > marge + demarrageMax + std::chrono::seconds(60), "no time left for a test");
std::chrono::steady_clock::duration demarrage{};

class Environnement : public ::testing::Environment
{
public:
    Environnement(int &argc, char **argv) : m_argc(argc), m_argv(argv) {}

    void SetUp() override
    {
        const auto debut = std::chrono::steady_clock::now();
        manquants = ServeurX::ProgrammesManquants().join(QStringLiteral(", "));
        if (manquants.isEmpty()) {
            serveur = std::make_unique<ServeurX>();
            if (serveur->Demarrer(echec, demarrageMax)) {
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
        demarrage = std::chrono::steady_clock::now() - debut;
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

std::chrono::steady_clock::time_point EnvironnementX::Echeance()
{
    return std::chrono::steady_clock::now() + delaiCTest - marge - demarrage;
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    static int argcAppli = argc;
    ::testing::AddGlobalTestEnvironment(new Environnement(argcAppli, argv));
    return RUN_ALL_TESTS();
}
