/*
 * Builds the panel of shortcut buttons from the table given by AccesosDirectos and hands their
 * clicks to EjecutarComando. A button carries only its name, and the click handler looks the
 * command up in the same table. The panel fixes its own size once filled, and Colocar, called
 * after it has been put in its frame, sets its position.
 */
#include "shell/frmAccesosDirectos.h"

#include "shell/Comandos.h"
#include "shell/IconosShell.h"

#include <QGridLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace brv {

namespace {
// At 15 twips to the pixel, 630 twips are 42 pixels, which is the size left for the icon after
// taking off 10.
constexpr int kLado = 52;   // a little above 630 twips, for a finger
constexpr int kPorFila = 3;
} // namespace

frmAccesosDirectos::frmAccesosDirectos(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("frmAccesosDirectos"));
    setWindowTitle(QStringLiteral("Accesos Directos"));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);

    auto* rejilla = new QGridLayout;
    rejilla->setSpacing(2);
    rejilla->setContentsMargins(0, 0, 0, 0);
    const auto& accesos = AccesosDirectos();
    for (size_t i = 0; i < accesos.size(); ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("toolAccesos_") + QString::number(i + 1));
        b->setProperty("Tag", accesos[i].nombre);
        b->setToolTip(accesos[i].nombre);
        b->setIcon(IconoShell(accesos[i].nombre));
        b->setIconSize(QSize(kLado - 10, kLado - 10));
        b->setFixedSize(kLado, kLado);
        b->setAutoRaise(true);
        // Filled row by row: the fifth button, i = 4, goes to row 1, column 1, counting from 0.
        rejilla->addWidget(b, int(i) / kPorFila, int(i) % kPorFila);
        // A copy for the lambda, which outlives this loop.
        const QString tag = accesos[i].nombre;
        connect(b, &QToolButton::clicked, this, [this, tag] { on_toolAccesos_clicked(tag); });
        toolAccesos.push_back(b);
    }
    CmdControlPresencia = new QPushButton(IconoShell(QStringLiteral("presencia")),
                                          QStringLiteral("Control de\r\nPresencia"), this);
    CmdControlPresencia->setObjectName(QStringLiteral("CmdControlPresencia"));
    CmdControlPresencia->setIconSize(QSize(32, 32));
    CmdControlPresencia->setMinimumHeight(60);
    connect(CmdControlPresencia, &QPushButton::clicked, this, [this] { on_CmdControlPresencia_clicked(); });

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(2, 2, 2, 2);
    principal->setSpacing(4);
    principal->addLayout(rejilla);
    principal->addWidget(CmdControlPresencia);
    // 3 * 54 + 4 = 166 pixels: the buttons, gaps and margins take 164, with 2 to spare.
    setFixedWidth(kPorFila * (kLado + 2) + 4);
    setFixedHeight(sizeHint().height());
}

void frmAccesosDirectos::on_toolAccesos_clicked(const QString& tag)
{
    // A tag that is not in the table runs nothing.
    for (const AccesoDirecto& a : AccesosDirectos())
        if (a.nombre == tag) {
            EjecutarComando(a.comando);
            return;
        }
}

void frmAccesosDirectos::on_CmdControlPresencia_clicked() { EjecutarComando(QStringLiteral("mnuControlPresencia_Click")); }

void frmAccesosDirectos::Colocar()
{
    // Inside an MDI frame it is the frame that has to move; without one, the panel itself.
    QWidget* marco = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* mover = marco ? marco : this;
    QWidget* cliente = mover->parentWidget();
    int arriba = 0;
    // With a client area of 700 and a panel of 400, the top is 300 / 2 - 67 = 83. With 500 it
    // would be negative, so it stays at 0.
    if (cliente && cliente->height() > mover->height())
        arriba = std::max(0, (cliente->height() - mover->height()) / 2 - 67); // 1000 twips above the middle
    mover->move(0, arriba);
}

} // namespace brv
