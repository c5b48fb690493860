#pragma once
// The result list shared by the search dialog and the pick-list: a table
// view over a ModeloBusqueda whose header clicks sort by the clicked column,
// ascending first and reversed by a second click, and whose row clicks
// toggle the check mark when several rows may be chosen.

#include <QObject>

#include <vector>

class QTableView;
class QWidget;

namespace brv {

class ModeloBusqueda;

class ListaBusqueda : public QObject {
public:
    ListaBusqueda(QWidget* padre, ModeloBusqueda* modelo);

    QTableView* vista() const { return vista_; }
    // Column widths as designed, in twips: stretched in proportion to fill
    // the list's width (never narrower than the design or the header's
    // caption); a column designed narrower than 100 twips is hidden.
    void FijarAnchos(const std::vector<int>& twips);
    // Checking rows by touch on or off.
    void PermitirMarcas(bool si) { marcas_ = si; }
    // Back to the first column, ascending (the order the query gives).
    void ReiniciarOrden();
    // A header click: that column ascending, or reversed when it already was.
    void PulsarCabecera(int columna);
    // After a refill: the order the user chose, kept (the query gives the
    // first column ascending).
    void AplicarOrden();
    // The row the user highlighted, -1 when none.
    int FilaResaltada() const;

    // Again after the rows changed (the first rows' texts count).
    void AjustarAnchos();
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::vector<int> anchos_;
    QTableView* vista_;
    ModeloBusqueda* modelo_;
    int columna_ = 0;
    bool ascendente_ = true;
    bool marcas_ = false;
};

} // namespace brv
