#pragma once
// The snapshot viewer: one document snapshot shown read-only, laid out like
// the sales document window (header boxes, three tabs of further header
// data, the lines grid, the tax-base grid and the totals). The totals are
// recomputed from the snapshot's lines; the window writes nothing.

#include "compliance/VisorHistoricoLey.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QTableView;

namespace brv {

class ModeloLista;

class frmHistoricoLeyVisor : public QDialog {
public:
    explicit frmHistoricoLeyVisor(QWidget* padre = nullptr);

    // The ID of the snapshot to show; set before the window is shown.
    void setNumDocumento(qint32 id) { NumDocumento_ = id; }

    QLabel* lblDocmento;
    std::vector<QWidget*> bdCampo;     // by box number; nullptr where there is none
    std::vector<QLabel*> etiNombre;    // names beside the codes 4, 6 and 8
    QTabWidget* tabFichero;
    QComboBox* comAplicar;
    QCheckBox* chkFacturado;
    QComboBox* comPortes;
    QTableView* gridArticulos;
    QTableView* gridBases;
    std::vector<QLabel*> etiImportes;  // 1 to 8
    ModeloLista* modeloArticulos;
    ModeloLista* modeloBases;

    // The text of a header box.
    QString textoCampo(int numero) const;
    // Reads the snapshot and fills the window (the window's load). A failed
    // read shows the standard error box and leaves the window empty.
    void cargar();
    const VisorHistorico& visor() const { return visor_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    qint32 NumDocumento_ = 0;
    bool cargado_ = false;
    VisorHistorico visor_;
};

// Shows the snapshot `id` in the viewer, modally.
void MostrarVisorHistorico(qint32 id, QWidget* padre = nullptr);

} // namespace brv
