#include "purchases/ventanas/frmFacCompras.h"

#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "purchases/modFacCompras.h"
#include "ui/ListaEfectos.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace brv {

frmFacCompras::frmFacCompras(QWidget* padre) : VentanaDocumento(padre)
{
    setObjectName(QStringLiteral("frmFacCompras"));
}

DescripcionDocumento frmFacCompras::descripcion(const QString& clase) { return DescripcionFacCompras(clase); }

QString frmFacCompras::PalabrasDocumento(int elemento) const
{
    return elemento >= 1 && elemento < int(palabras_.size()) ? palabras_[size_t(elemento)] : QString();
}

void frmFacCompras::crearControles()
{
    palabras_ = PalabrasFacCompras(NombreDocumento);
    comPortes = lista(QStringLiteral("comPortes"));

    // Page 2: the payments, their sum and what is left to pay.
    lvPagos = construirPaginaEfectos(1, QStringLiteral("lvPagos"),
                                     {QStringLiteral("Suma:"), QStringLiteral("Pte. Pago:"), QStringLiteral("Ver pago"),
                                      QStringLiteral("Muestra el pago seleccionado (F6)"),
                                      QStringLiteral("Imprimir pago"), QStringLiteral("Imprime el pago seleccionado (F8)")});
    PrepararListaEfectos(lvPagos, false);
    connect(lvPagos, &QTreeWidget::itemDoubleClicked, this, [this] { lvPagos_DblClick(); });
    for (int indice : {9, 10})
        connect(btnBuscar[size_t(indice)], &QPushButton::clicked, this, [this, indice] { btnBuscar_Click(indice); });
    // The payments' page offers its list.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 1 && lvPagos->isEnabled())
            lvPagos->setFocus();
    });
}

void frmFacCompras::btnBuscar_Click(int indice)
{
    switch (indice) {
    case 9: abrirPagoSeleccionado(); break;
    case 10: imprime_pago(); break;
    default: break;
    }
}

// ------------------------------------------------------------------ showing

void frmFacCompras::leerExtra(const dao::Recordset&)
{
    // The stored payments of this kind's table, of this document alone.
    pagos_ = RecibosDocumento(bd_, NombreDocumento, cabecera().valor(QStringLiteral("Numero")).toInt());
    MostrarEfectosEnLista(lvPagos, pagos_, false);
}

void frmFacCompras::limpiarExtra()
{
    pagos_.clear();
    if (lvPagos)
        lvPagos->clear();
}

void frmFacCompras::habilitarExtra(bool activo)
{
    if (lvPagos)
        lvPagos->setEnabled(activo);
}

void frmFacCompras::despuesDeTotales() { suma_pagos(); }

void frmFacCompras::suma_pagos()
{
    if (!etiImportes[9] || !etiImportes[10])
        return;
    const SumaRecibos s = SumarRecibos(pagos_, totales().imp_total, cabecera().moneda(), ajustes());
    etiImportes[9]->setText(FormatearValor(s.suma, MonedaPrincipal));
    etiImportes[10]->setText(FormatearValor(s.pendiente, MonedaPrincipal));
}

// ------------------------------------------------------------------ keys and the payments

bool frmFacCompras::teclaExtra(QKeyEvent* evento)
{
    // Each acts on the selected payment, and only while the list holds rows.
    switch (evento->key()) {
    case Qt::Key_F6: abrirPagoSeleccionado(); break;
    case Qt::Key_F8: imprime_pago(); break;
    default: break;
    }
    return false;
}

void frmFacCompras::lvPagos_DblClick() { abrirPagoSeleccionado(); }

void frmFacCompras::abrirPagoSeleccionado()
{
    if (!lvPagos || lvPagos->topLevelItemCount() == 0)
        return;
    AbrirFichaRegistro(QStringLiteral("frmRecibosPagos"), TextoSeleccionadoLista(lvPagos), palabras_[11]);
}

void frmFacCompras::imprime_pago()
{
    if (!VentanaCargada() || !lvPagos || lvPagos->topLevelItemCount() == 0)
        return;
    // The payment chosen before the question: the document may be shown again after it.
    ImprimirEfectoDocumento(palabras_[11], TextoSeleccionadoLista(lvPagos));
}

} // namespace brv
