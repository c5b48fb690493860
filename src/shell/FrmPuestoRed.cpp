/*
 * Builds a top-level window with an explanatory text and four large coloured buttons in a
 * two-column grid; one button starts the download of the workstation installer and two others just
 * close the window.
 */
#include "shell/FrmPuestoRed.h"

#include "shell/guardainet.h"
#include "ui/TobrelButton.h"

#include <QGridLayout>
#include <QLabel>

namespace brv {

namespace {
// Gives the four buttons one look: bold white 13 point text on the given colour, at least 200 by
// 64 pixels. Name and text go through fromUtf8, so the literals must be UTF-8 for accents to
// survive.
TobrelButton* botonPuesto(QWidget* padre, const char* nombre, const char* texto, QColor fondo)
{
    auto* b = new TobrelButton(padre, QString::fromUtf8(nombre));
    b->setCaption(QString::fromUtf8(texto));
    b->setBackColor(fondo);
    b->setForeColor(QColor(Qt::white));
    QFont letra = b->font();
    letra.setPointSize(13);
    letra.setBold(true);
    b->setFont(letra);
    b->setMinimumSize(200, 64);
    return b;
}
} // namespace

// Qt::Window makes this a window of its own even when a parent is given; the parent still deletes
// it along with its other children.
FrmPuestoRed::FrmPuestoRed(QWidget* padre) : QWidget(padre, Qt::Window)
{
    setObjectName(QStringLiteral("FrmPuestoRed"));
    setWindowTitle(QStringLiteral("Puesto de red."));
    cmdIndicaciones = botonPuesto(this, "cmdIndicaciones", "Ver Video Explicativo", QColor(70, 90, 160));
    cmdDescargarMultipuesto = botonPuesto(this, "cmdDescargarMultipuesto", "Descargar Multipuesto", QColor(30, 150, 120));
    btnRegistrar = botonPuesto(this, "btnRegistrar", "Aceptar", QColor(60, 130, 90));
    btnSalir = botonPuesto(this, "btnSalir", "Salir", QColor(224, 20, 23));
    // "Ver Video Explicativo" has no video to show: it does nothing.
    connect(cmdDescargarMultipuesto, &QPushButton::clicked, this, &FrmPuestoRed::on_cmdDescargarMultipuesto_clicked);
    connect(btnRegistrar, &QPushButton::clicked, this, &FrmPuestoRed::on_btnRegistrar_clicked);
    connect(btnSalir, &QPushButton::clicked, this, &FrmPuestoRed::on_btnSalir_clicked);
    auto* texto = new QLabel(QStringLiteral("Para trabajar con otro puesto de la red del salón, descargue el programa de "
                                            "instalación del puesto y ejecútelo en ese ordenador."),
                             this);
    texto->setWordWrap(true);
    auto* capa = new QGridLayout(this);
    capa->setContentsMargins(24, 24, 24, 24);
    capa->setSpacing(16);
    capa->addWidget(texto, 0, 0, 1, 2);
    capa->addWidget(cmdIndicaciones, 1, 0);
    capa->addWidget(cmdDescargarMultipuesto, 1, 1);
    capa->addWidget(btnRegistrar, 2, 0);
    capa->addWidget(btnSalir, 2, 1);
    setMinimumWidth(480);
}

void FrmPuestoRed::on_cmdDescargarMultipuesto_clicked() { DescargarMultipuesto(); }
// Does the same as Salir in spite of the caption "Aceptar": nothing is stored or registered here.
void FrmPuestoRed::on_btnRegistrar_clicked() { close(); }
void FrmPuestoRed::on_btnSalir_clicked() { close(); }

} // namespace brv
