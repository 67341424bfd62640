#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel fenetre(QStringLiteral("Talmir : calcul des efforts d'une cloche sur son axe"));
    fenetre.setWindowTitle(QStringLiteral("Talmir"));
    fenetre.resize(480, 120);
    fenetre.show();
    return app.exec();
}
