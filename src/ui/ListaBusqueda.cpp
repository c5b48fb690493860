#include "ui/ListaBusqueda.h"

#include "ui/modBuscar.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace brv {

ListaBusqueda::ListaBusqueda(QWidget* padre, ModeloBusqueda* modelo) : QObject(padre), modelo_(modelo)
{
    vista_ = new QTableView(padre);
    vista_->setObjectName(QStringLiteral("lvRegistros"));
    vista_->setModel(modelo);
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista_->setSelectionMode(QAbstractItemView::SingleSelection);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_->setShowGrid(false);
    vista_->setWordWrap(false);
    vista_->verticalHeader()->hide();
    vista_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vista_->horizontalHeader()->setSectionsClickable(true);
    vista_->horizontalHeader()->setSortIndicatorShown(true);
    vista_->horizontalHeader()->setHighlightSections(false);
    connect(vista_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ListaBusqueda::PulsarCabecera);
    connect(vista_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && marcas_)
            modelo_->marcar(i.row(), !modelo_->marcada(i.row()));
    });
}

void ListaBusqueda::ReiniciarOrden()
{
    columna_ = 0;
    ascendente_ = true;
    vista_->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
}

void ListaBusqueda::PulsarCabecera(int columna)
{
    ascendente_ = !(columna == columna_ && ascendente_);
    columna_ = columna;
    const Qt::SortOrder orden = ascendente_ ? Qt::AscendingOrder : Qt::DescendingOrder;
    vista_->horizontalHeader()->setSortIndicator(columna_, orden);
    modelo_->sort(columna_, orden);
    if (vista_->currentIndex().isValid())
        vista_->scrollTo(vista_->currentIndex());
}

void ListaBusqueda::AplicarOrden()
{
    // The query already gives the rows by the first column, ascending.
    if (columna_ != 0 || !ascendente_)
        modelo_->sort(columna_, ascendente_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int ListaBusqueda::FilaResaltada() const
{
    const QModelIndex actual = vista_->currentIndex();
    if (!actual.isValid() || !vista_->selectionModel()->isRowSelected(actual.row(), QModelIndex()))
        return -1;
    return actual.row();
}

} // namespace brv
