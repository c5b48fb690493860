/*
 * Sets up tree widgets as flat lists with fitted columns, fills one with the receipts of a
 * document and reads back the chosen row's first text. PrepararListaEfectos defines the columns
 * through PrepararListaLateral, and MostrarEfectosEnLista then supplies texts in that same order.
 */
#include "ui/ListaEfectos.h"

#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

namespace brv {

void PrepararListaLateral(QTreeWidget* l, const std::vector<ColumnaListaLateral>& columnas)
{
    l->clear();
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setAllColumnsShowFocus(true);
    QStringList titulos;
    for (const ColumnaListaLateral& c : columnas)
        titulos << QString::fromUtf8(c.titulo);
    l->setColumnCount(int(titulos.size()));
    l->setHeaderLabels(titulos);
    int i = 0;
    // This second pass needs the column count and titles already set, since it measures each title
    // and aligns its header cell.
    for (const ColumnaListaLateral& c : columnas) {
        // The widths are given for a smaller font: a column is at least as
        // wide as its title and a usual value, so nothing shows cut.
        l->setColumnWidth(i, std::max({TwipsAPixeles(c.twips), l->fontMetrics().horizontalAdvance(titulos.at(i)) + 18,
                                       l->fontMetrics().horizontalAdvance(QString::fromUtf8(c.muestra)) + 14}));
        l->headerItem()->setTextAlignment(i, Qt::AlignCenter);
        ++i;
    }
}

// A column with an empty sample, such as Banco, is sized by its designed width or its title alone.
void PrepararListaEfectos(QTreeWidget* lista, bool conIban)
{
    std::vector<ColumnaListaLateral> columnas = {{"Num.", 550, "000000"},
                                                 {"Vencimiento", 1050, "00-00-0000"},
                                                 {"Importe", 1050, "9.999,99"},
                                                 {"Estado", 900, "Pendiente"},
                                                 {"Banco", 1450, ""},
                                                 {"Domicilio Banco", 1400, ""},
                                                 {"Ent.", 575, "0000"},
                                                 {"Suc.", 575, "0000"},
                                                 {"DC", 400, "00"},
                                                 {"Cuenta", 1150, "0000000000"}};
    // IBAN goes last so that the other columns keep their indexes. MostrarEfectosEnLista must get
    // the same conIban, or the column stays blank or its text has no column.
    if (conIban)
        columnas.push_back({"IBAN", 1150, "ES00"});
    PrepararListaLateral(lista, columnas);
}

void MostrarEfectosEnLista(QTreeWidget* lista, const std::vector<ReciboDocumento>& efectos, bool conIban)
{
    lista->clear();
    for (const ReciboDocumento& r : efectos) {
        // The order is that of the columns in PrepararListaEfectos; the amount must stay at index
        // 2, which is right-aligned below.
        QStringList textos{r.numero,         r.vencimiento, FormatearValor(r.importe, r.moneda == 1 ? 1 : 2),
                           r.estado,         r.banco,       r.domicilioBanco,
                           r.entidad,        r.sucursal,    r.dc,
                           r.cuenta};
        if (conIban)
            textos << r.iban;
        // Constructing the item with the list as parent appends it and hands over its ownership.
        auto* item = new QTreeWidgetItem(lista, textos);
        // The amounts are right-aligned row by row.
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

QString TextoSeleccionadoLista(const QTreeWidget* lista)
{
    // With no current row the first one counts as chosen; an empty list gives a null item and so
    // an empty text.
    const QTreeWidgetItem* item = lista->currentItem() ? lista->currentItem() : lista->topLevelItem(0);
    return item ? item->text(0) : QString();
}

} // namespace brv
