/*
 * Builds a single-selection table over a search model and looks after its column widths, sort
 * order and check marks. The designed widths are kept in anchos_ and fitted again at each resize
 * of the view. The sort state lives in columna_ and ascendente_: header clicks change it and sort
 * at once, while AplicarOrden puts it back on refilled rows.
 */
#include "ui/ListaBusqueda.h"

#include "ui/modBuscar.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

namespace brv {

// The view belongs to padre, as this object does; the model is only pointed at and must outlive
// both.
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
    vista_->installEventFilter(this);
    connect(vista_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ListaBusqueda::PulsarCabecera);
    // marcas_ is read at each click, so PermitirMarcas takes effect at once.
    connect(vista_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && marcas_)
            modelo_->marcar(i.row(), !modelo_->marcada(i.row()));
    });
}

void ListaBusqueda::FijarAnchos(const std::vector<int>& twips)
{
    anchos_ = twips;
    AjustarAnchos();
}

void ListaBusqueda::AjustarAnchos()
{
    QHeaderView* cabecera = vista_->horizontalHeader();
    int total = 0;
    for (size_t i = 0; i < anchos_.size(); ++i) {
        vista_->setColumnHidden(int(i), anchos_[i] < 100);
        if (anchos_[i] >= 100)
            total += anchos_[i];
    }
    // A resize can arrive before FijarAnchos has run; leaving here also avoids dividing by zero.
    if (total == 0)
        return;
    // The designed widths share the list's width; a column whose first rows
    // need a little more (a ticket number in large print) takes up to half
    // as much again, and wider texts show whole in their tooltip.
    const double disponible = vista_->viewport()->width() - vista_->verticalScrollBar()->sizeHint().width() - 2;
    // With 800 pixels for 4000 twips the scale is 0.2, and a 1000-twip column gets 200. It never
    // drops below 1/15, one pixel per 15 twips.
    const double escala = std::max(1.0 / 15.0, disponible / total);
    const QFontMetrics fm(vista_->font());
    const int filas = std::min(modelo_->rowCount(), 50);
    std::vector<int> ancho(anchos_.size(), 0), minimo(anchos_.size(), 0);
    int suma = 0, holgura = 0;
    for (size_t i = 0; i < anchos_.size(); ++i) {
        if (anchos_[i] < 100)
            continue;
        const int proporcional = int(anchos_[i] * escala);
        int contenido = 0;
        for (int f = 0; f < filas; ++f)
            contenido = std::max(contenido, fm.horizontalAdvance(modelo_->texto(f, int(i))) + 12);
        const int titulo = cabecera->sectionSizeHint(int(i));
        // For a proportional width of 200 and a title of 80, contents of 260 give a width and
        // minimum of 260; contents of 400 give a width of 300 that may shrink to 80.
        ancho[i] = std::max({proporcional, std::min(contenido, proporcional * 3 / 2), titulo});
        // A column whose texts fit keeps them whole; a long one may give way.
        minimo[i] = std::max(titulo, contenido <= proporcional * 3 / 2 ? std::min(contenido, ancho[i]) : titulo);
        suma += ancho[i];
        holgura += ancho[i] - minimo[i];
    }
    // What goes past the list's width is taken from the columns that can give it.
    const int exceso = suma - int(disponible);
    for (size_t i = 0; i < anchos_.size(); ++i) {
        if (anchos_[i] < 100)
            continue;
        // Each column gives in proportion to its slack: an excess of 60 over slacks of 220 and 80
        // takes 44 and 16. Adding 0.999 rounds fractions up, and the minimum below catches any
        // overshoot.
        if (exceso > 0 && holgura > 0)
            ancho[i] -= int(double(exceso) * (ancho[i] - minimo[i]) / holgura + 0.999);
        vista_->setColumnWidth(int(i), std::max(ancho[i], minimo[i]));
    }
}

bool ListaBusqueda::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == vista_ && evento->type() == QEvent::Resize)
        AjustarAnchos();
    return QObject::eventFilter(objeto, evento);
}

// Only the state and the arrow change; rows already shown are not sorted again.
void ListaBusqueda::ReiniciarOrden()
{
    columna_ = 0;
    ascendente_ = true;
    vista_->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
}

void ListaBusqueda::PulsarCabecera(int columna)
{
    // Repeated clicks on one column alternate. After ReiniciarOrden, the first click on column 0
    // therefore sorts descending.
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

// The current cell can outlast its selection, so both are required.
int ListaBusqueda::FilaResaltada() const
{
    const QModelIndex actual = vista_->currentIndex();
    if (!actual.isValid() || !vista_->selectionModel()->isRowSelected(actual.row(), QModelIndex()))
        return -1;
    return actual.row();
}

} // namespace brv
