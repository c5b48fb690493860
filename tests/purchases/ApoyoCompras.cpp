/*
 * Prepares the company that the purchase window tests work on and offers them short ways to drive
 * and read a window. SetUp adds suppliers, a customer, payment methods, taxes and discounts on top
 * of the base fixture's company, and a test then adds the articles it needs with articulo. The
 * helpers take an already open window: escribir changes a field as a user would, and the others
 * turn the toolbar and the document list into plain text that can be compared in one check.
 */
#include "ApoyoCompras.h"

#include "core/ModGlobales.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>

namespace pruebas {

void ConDocCompras::SetUp()
{
    ConDocumentos::SetUp();
    // A global flag, switched off here and again in TearDown so that a test that turns it on does
    // not affect the next one.
    brv::AvisarRiesgo = false;
    // Supplier 7 buys at discount row 3, with surcharge, 2 % prompt payment,
    // carriage paid and payment method 3; supplier 9 is exempt, without a
    // discount row, and pays by a method that does not exist. The customer
    // of code 7 has another discount row.
    empresa->insertar(QStringLiteral("Proveedores"),
                      {{QStringLiteral("Codigo"), 7},
                       {QStringLiteral("Razon Social"), QStringLiteral("Cosméticos Norte S.L.")},
                       {QStringLiteral("Tabla Descuento"), 3},
                       {QStringLiteral("Impuestos"), QStringLiteral("R")},
                       {QStringLiteral("Descuento PP"), 2},
                       {QStringLiteral("Portes"), QStringLiteral("P")},
                       {QStringLiteral("Forma de Pago"), 3}});
    empresa->insertar(QStringLiteral("Proveedores"),
                      {{QStringLiteral("Codigo"), 9},
                       {QStringLiteral("Razon Social"), QStringLiteral("Distribuciones Sur")},
                       {QStringLiteral("Impuestos"), QStringLiteral("E")},
                       {QStringLiteral("Forma de Pago"), 44}});
    // Shares code 7 with a supplier on purpose: code that looked the party up in the wrong table
    // would get discount row 2 instead of 3.
    empresa->insertar(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 7},
                                                  {QStringLiteral("Razon Social"), QStringLiteral("Peluquería Ana")},
                                                  {QStringLiteral("Tabla Descuento"), 2}});
    empresa->insertar(QStringLiteral("Formas de Pago"),
                      {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Contado")}});
    empresa->insertar(QStringLiteral("Formas de Pago"),
                      {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), QStringLiteral("Giro a 30 días")}});
    empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
    // The discount grid: row 2 is the customer's, row 3 supplier 7's.
    empresa->insertar(QStringLiteral("Tabla Descuentos"), {{QStringLiteral("Codigo"), 1},
                                                          {QStringLiteral("C25"), 20},
                                                          {QStringLiteral("C35"), 12.5},
                                                          {QStringLiteral("C32"), 4}});
}

void ConDocCompras::TearDown()
{
    brv::AvisarRiesgo = false;
    ConDocumentos::TearDown();
}

// Slot i of proveedores goes with slot i of precios. The columns count from 1 and the first price
// column has no number, so precios[0] goes to "Precio Compra Proveedor" and precios[1] to "Precio
// Compra Proveedor 2". The stock is 10 for every article.
void ConDocCompras::articulo(const Articulo& a)
{
    empresa->insertar(QStringLiteral("Articulos"),
                      {{QStringLiteral("Referencia"), QString::fromUtf8(a.referencia)},
                       {QStringLiteral("Descripcion"), QString::fromUtf8(a.descripcion)},
                       {QStringLiteral("Ultimo Precio Compra"), a.ultimoPrecio},
                       {QStringLiteral("Minimo Comprar"), a.minimo},
                       {QStringLiteral("Proveedor 1"), a.proveedores[0]},
                       {QStringLiteral("Proveedor 2"), a.proveedores[1]},
                       {QStringLiteral("Proveedor 3"), a.proveedores[2]},
                       {QStringLiteral("Precio Compra Proveedor"), a.precios[0]},
                       {QStringLiteral("Precio Compra Proveedor 2"), a.precios[1]},
                       {QStringLiteral("Precio Compra Proveedor 3"), a.precios[2]},
                       {QStringLiteral("Tabla Descuento"), a.tablaDescuento},
                       {QStringLiteral("Tipo Impuesto"), a.tipoImpuesto},
                       {QStringLiteral("Unidades Bulto"), a.unidadesBulto},
                       {QStringLiteral("Stock"), 10}});
}

// setText moves no focus, so the handler for leaving the field is called by hand, after the text
// is in place.
void ConDocCompras::escribir(brv::VentanaDocumento& v, int campo, const QString& texto)
{
    v.campo(campo)->setText(texto);
    v.bdCampo_LostFocus(campo);
}

// Uses the actions' object names, not their captions. Actions a and b, a separator and c would
// give "a b | c".
QString ConDocCompras::botonesBarra(const brv::VentanaDocumento& v)
{
    QStringList botones;
    for (QAction* a : v.toolFichero->actions())
        botones << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return botones.join(QLatin1Char(' '));
}

QStringList ConDocCompras::titulosLista(brv::VentanaDocumento& v)
{
    QStringList titulos;
    for (int c = 0; c < v.modeloLista().columnCount(); ++c)
        titulos << v.modeloLista().headerData(c, Qt::Horizontal).toString();
    return titulos;
}

// Reads the model and not the view, row by row in the model's order. An empty cell leaves nothing
// between its bars, as in "7||x", and a list without rows gives an empty result.
QStringList ConDocCompras::filasLista(brv::VentanaDocumento& v)
{
    QStringList filas;
    for (int f = 0; f < v.modeloLista().rowCount(); ++f) {
        QStringList fila;
        for (int c = 0; c < v.modeloLista().columnCount(); ++c)
            fila << v.modeloLista().texto(f, c);
        filas << fila.join(QLatin1Char('|'));
    }
    return filas;
}

} // namespace pruebas
