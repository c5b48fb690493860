/*
 * Lays out nine price buttons and an exit button on a fixed grid, places the window beside the
 * control that opened it, and ends with a price level or without one. A price button hands its
 * index to on_imagenes_Click, which reads the level back from the button's Tag, stores it in
 * Resultado and ends through Elegir. The exit button and Ctrl+S both end through NoElegir, leaving
 * Resultado untouched.
 */
#include "pos/ventanas/frmElegirPrecios.h"

#include "core/modFormatos.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "ui/TobrelButton.h"

#include <QShortcut>

namespace brv {
namespace {
// At 96 dots per inch a pixel is 15 twips, so the 1005 by 1095 button becomes 67 by 73 pixels.
int pxPrecios(int twips) { return qRound(twips / 15.0); }
} // namespace

frmElegirPrecios::frmElegirPrecios(QWidget* ancla, QWidget* padre) : DialogoEleccion(padre)
{
    setObjectName(QStringLiteral("frmElegirPrecios"));
    setWindowTitle(QStringLiteral("Elegir Precios"));
    const int ancho = 1005, alto = 1095;
    // Ten slots let the index equal the price level; slot 0 stays null.
    imagenes.assign(10, nullptr);
    for (int i = 1; i <= 9; ++i) {
        auto* b = new TobrelButton(this, QStringLiteral("imagenes%1").arg(i));
        b->setObjectName(QStringLiteral("imagenes%1").arg(i));
        b->setCaption(QStringLiteral("  Precio %1").arg(i));
        b->setProperty("Tag", QString::number(i));
        // Button 6 gives column 0, row 1, and button 9 column 3, row 1. The next cell, at 4365 by
        // 1215 twips, takes the exit button.
        const int col = (i - 1) % 5, fila = (i - 1) / 5;
        b->setGeometry(pxPrecios(45 + col * 1080), pxPrecios(45 + fila * 1170), pxPrecios(ancho), pxPrecios(alto));
        connect(b, &QPushButton::clicked, this, [this, i] { on_imagenes_Click(i); });
        imagenes[size_t(i)] = b;
    }
    btnSalir = new TobrelButton(this, QStringLiteral("btnSalir"));
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setCaption(QStringLiteral("   Salir        "));
    btnSalir->setGeometry(pxPrecios(4365), pxPrecios(1215), pxPrecios(ancho), pxPrecios(alto));
    connect(btnSalir, &QPushButton::clicked, this, &frmElegirPrecios::on_btnSalir_Click);
    auto* salir = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
    connect(salir, &QShortcut::activated, this, &frmElegirPrecios::on_btnSalir_Click);
    // Must come before the placement below, which uses height().
    setFixedSize(pxPrecios(4365 + ancho + 45), pxPrecios(1215 + alto + 45));

    // Beside the prices button, its bottom 300 twips below the button's.
    if (ancla) {
        const QPoint esquina = ancla->mapToGlobal(QPoint(0, 0));
        // Never past the screen, its title bar included.
        ColocarEnPantalla(this, QPoint(esquina.x() + ancla->width() + pxPrecios(50),
                                       esquina.y() + ancla->height() + pxPrecios(300) - height()));
    }
}

void frmElegirPrecios::on_imagenes_Click(int indice)
{
    // indice must be 1 to 9, since slot 0 holds no button.
    Resultado = FormatearValor(imagenes[size_t(indice)]->property("Tag").toString());
    Elegir(Resultado, QString());
}

void frmElegirPrecios::on_btnSalir_Click() { NoElegir(); }

} // namespace brv
