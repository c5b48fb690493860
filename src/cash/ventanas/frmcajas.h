#pragma once
// The till window: one till at a time (code, name, opening balance,
// location, notes), the list of every till, and the three figure tabs
// (statistics, monthly accumulations, documents) that are emptied whenever
// another till is shown. Till 0 is never deleted; deleting a till that
// documents still carry warns how many do.

#include "cash/ventanas/VentanaFicheroCaja.h"

#include "cash/CifrasCaja.h"

#include <array>
#include <utility>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QChartView;
class QLineSeries;

namespace brv {

class frmcajas : public VentanaFicheroCaja {
    Q_OBJECT

public:
    explicit frmcajas(QWidget* padre = nullptr);

    QLabel* etiEuro4 = nullptr; // the opening balance in the other currency
    QLabel* picMoneda4 = nullptr; // and that currency's name
    QTableWidget* lvEstadisticas = nullptr;
    QTableWidget* lvAcumulados = nullptr;
    QTableWidget* lvDocumentos = nullptr;
    QComboBox* comTipDocumentos = nullptr;
    std::array<QDateEdit*, 4> DTPicker1{}; // 0 and 1 the documents' period, 2 and 3 the statistics'
    std::array<QCheckBox*, 2> chkFecha{};
    std::array<QCheckBox*, 3> chkIncluir{};

    void LimpiarEstadisticasCaja();
    void LimpiarAcumuladosCaja();
    void LimpiarDocumentosCaja();

    // The figure tabs, on demand ("actualizar" or F5 on the tab).
    void CalcularEstadisticasCaja();
    void CalcularAcumuladosCaja();
    void CalcularDocumentosCaja();
    void SumarSeleccionadosCaja();
    void VerDocumentoCaja();
    void RedibujarGrafico();
    // Prints the list of tab 1 (statistics), 2 (monthly) or 3 (documents).
    void ImprimirCifras(int pestana, bool soloSeleccion);

    QPushButton* toolEstadisticasActualizar = nullptr;
    QPushButton* toolAcumuladosActualizar = nullptr;
    QPushButton* toolAcumuladosTabla = nullptr;
    QPushButton* toolAcumuladosGrafico = nullptr;
    QPushButton* toolDocumentosActualizar = nullptr;
    QPushButton* toolDocumentosVer = nullptr;
    QComboBox* comAcumulados1 = nullptr; // the kind charted
    QComboBox* comAcumulados2 = nullptr; // the chart type
    QChartView* graAcumulados = nullptr;
    QLabel* Label50 = nullptr;
    QLabel* Label51 = nullptr;
    std::array<QLabel*, 2> etiNombre{}; // 0 the figure of every row (50), 1 of the selected rows (51)
    std::array<QLabel*, 2> etiEuro{};
    // The figures behind the tabs.
    const AcumuladosCaja& acumulados() const { return acumulados_; }
    const ListaDocumentosCaja& documentos() const { return documentos_; }
    double cifraSeleccionados() const { return cifraSeleccionados_; }
    // The last message a figure tab showed (for the tests).
    QString ultimoAviso;

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void escribirExtra(dao::Recordset& rs) override;
    QString avisoEliminar(const QVariant& clave) override;
    void despuesDeLeer() override;
    bool teclaExtra(QKeyEvent* evento) override;
    void campoAbandonado(int indice) override;
    void despuesDeGuardarConIntro() override;

private:
    void limpiarCifras();
    void mostrarOtraMoneda();
    qint32 cajaActual() const;
    // The two print buttons of tab 1, 2 or 3 (every row, the selected rows).
    std::pair<QPushButton*, QPushButton*> botonesImprimir(QWidget* padre, int pestana);
    void avisar(const QString& texto);
    void mostrarCifra(int i, double valor);
    AcumuladosCaja acumulados_;
    ListaDocumentosCaja documentos_;
    double cifraSeleccionados_ = 0;
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionCajas();

} // namespace brv
