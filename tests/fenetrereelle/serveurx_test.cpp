// The test server itself: it says the window manager serves only once a
// window mapped then is taken in, it refuses no client, and two of them
// started at once each have a display of their own.
#include "common/serveurx.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <xcb/xcb.h>

namespace {

using namespace std::chrono_literals;

class ServeurXReel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!ServeurX::ProgrammesManquants().isEmpty())
            GTEST_SKIP() << "no real window system here, missing: "
                         << ServeurX::ProgrammesManquants().join(QStringLiteral(", ")).toStdString();
    }
};

// A top-level window of its own, mapped; once this returns, the server has
// handled the map (and sent the manager its request).
std::uint32_t montrerUneFenetre(xcb_connection_t *c)
{
    const xcb_screen_t *ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const std::uint32_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, ecran->root, 0, 0, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      ecran->root_visual, 0, nullptr);
    xcb_map_window(c, w);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return w;
}

// The window stands in a frame of the manager, shown.
bool encadree(const ServeurX &x, xcb_connection_t *c, std::uint32_t w)
{
    const xcb_screen_t *ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_query_tree_reply_t *arbre = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    const bool dansUnCadre = arbre != nullptr && arbre->parent != ecran->root;
    free(arbre);
    return dansUnCadre && x.Place(w).has_value();
}

// What made the tests wait in vain for a box: the program's first window
// was mapped while openbox was still starting (it had named itself already,
// which the server took for ready), and openbox left that request in a
// queue of its own until something else came, which nothing did. The
// manager is held right after it named itself while a window is mapped:
// by the time the server says it serves, that window is in its frame.
TEST_F(ServeurXReel, UneFenetreMontreePendantLeDemarrageDuGestionnaireEstPriseQuandIlEstDitPret)
{
    ServeurX x;
    QString erreur;
    xcb_connection_t *c = nullptr;
    std::uint32_t fenetre = 0;
    bool retenu = false;
    const bool pret = x.Demarrer(erreur, 60s, [&](pid_t gestionnaire) {
        if (::kill(gestionnaire, SIGSTOP) != 0)
            return;
        const auto fin = std::chrono::steady_clock::now() + 30s;
        while (ProgrammeFils::EtatDe(gestionnaire) != 'T' && std::chrono::steady_clock::now() < fin)
            std::this_thread::sleep_for(1ms);
        retenu = ProgrammeFils::EtatDe(gestionnaire) == 'T';
        c = xcb_connect(x.Affichage().toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(c) == 0)
            fenetre = montrerUneFenetre(c);
        ::kill(gestionnaire, SIGCONT);
    });
    ASSERT_TRUE(pret) << erreur.toStdString();
    ASSERT_TRUE(retenu) << "the manager was not held at its naming";
    ASSERT_NE(fenetre, 0u);
    EXPECT_TRUE(encadree(x, c, fenetre)) << x.Etat({fenetre}).toStdString();
    xcb_disconnect(c);
}

// Without -noreset the server starts afresh each time its last client
// leaves, and refuses whoever connects meanwhile: one connection in fifty,
// the window manager's among them when it came right after a check.
TEST_F(ServeurXReel, LeServeurNeRefuseAucunClientQuandLeDernierEstParti)
{
    ServeurX x;
    QString erreur;
    ASSERT_TRUE(x.DemarrerServeur(erreur, std::chrono::steady_clock::now() + 60s)) << erreur.toStdString();
    int refus = 0;
    for (int i = 0; i < 1000; ++i) {
        xcb_connection_t *c = xcb_connect(x.Affichage().toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(c) != 0)
            ++refus;
        else
            free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        xcb_disconnect(c);
    }
    EXPECT_EQ(refus, 0);
}

// Two runs of the tests side by side: each server takes a display of its
// own, and each manager serves its own.
TEST_F(ServeurXReel, DeuxServeursDemarresEnsembleOntChacunLeurAffichage)
{
    ServeurX a, b;
    QString erreurA, erreurB;
    bool okA = false, okB = false;
    std::thread t([&] { okA = a.Demarrer(erreurA); });
    okB = b.Demarrer(erreurB);
    t.join();
    ASSERT_TRUE(okA) << erreurA.toStdString();
    ASSERT_TRUE(okB) << erreurB.toStdString();
    EXPECT_NE(a.Affichage(), b.Affichage());
}

} // namespace
