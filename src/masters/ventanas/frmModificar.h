#pragma once
// The bulk change window: one field of many records of articles, customers,
// suppliers or agents changed in one go, in seven variants (the plain change
// of each table, the price tariffs, composite prices from their components
// and prices from the profit). Step 1 picks the field, step 2 the new value
// or the arithmetic change, step 3 the records; "Simulación" lists each
// record's value before and after and writes nothing, "Iniciar Proceso"
// writes the change in one transaction after the optional password and a
// confirmation.

#include "masters/ModificarRegistros.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableView;

namespace brv {

class ModeloFilasModificacion;

class frmModificar : public QWidget {
    Q_OBJECT

public:
    explicit frmModificar(QWidget* padre = nullptr);
    ~frmModificar() override;

    // Inputs, set by the opener before the window is shown.
    QString tabla;
    int modelo = 0;

    // Step 1.
    QListWidget* comCampoModificar = nullptr;
    // Step 2.
    QGroupBox* frameNuevoValor = nullptr;
    QRadioButton *optAumentaPorcentaje = nullptr, *optAumentaFijo = nullptr, *optDisminuyePorcentaje = nullptr,
                 *optDisminuyeFijo = nullptr, *optEstableceFijo = nullptr, *optFuncion = nullptr;
    std::array<QLineEdit*, 6> bdCampo{};
    std::array<QScrollBar*, 3> updownCampo{}; // 0 and 2
    QComboBox *comFuncion = nullptr, *comOperador = nullptr;
    QCheckBox* chk3valores = nullptr;
    // Step 3.
    QRadioButton *optTodos = nullptr, *optSeleccion = nullptr, *optBusqueda = nullptr;
    QGroupBox *frameSeleccion = nullptr, *frameBusqueda = nullptr;
    std::array<QCheckBox*, 2> chkSeleccion{};
    std::array<QComboBox*, 2> comSeleccion{};
    std::array<QLineEdit*, 2> txtDesde{}, txtHasta{};
    std::array<QLabel*, 2> etiDesde{}, etiHasta{};
    QComboBox* comBusqueda = nullptr;
    QLineEdit* texBusqueda = nullptr;
    QRadioButton *optBusEmpieza = nullptr, *optBusContiene = nullptr, *optBusTermina = nullptr;
    // Options.
    QCheckBox *chkRedondear = nullptr, *chkResumen = nullptr, *chkAjustar = nullptr, *chkComercial = nullptr;
    QGroupBox* frameComercial = nullptr;
    std::array<QLineEdit*, 2> texAjuste{};
    QRadioButton *optAjusteBaja = nullptr, *optAjusteAlza = nullptr;
    // Output.
    QTableView* lvModificar = nullptr;
    QProgressBar* pbModificar = nullptr;
    std::array<QPushButton*, 3> btnComando{}; // 0 start, 1 leave, 2 simulate
    std::array<QLabel*, 14> etiCampo{};

    bool CargaCorrecta() const { return cargado_; }
    // The counted state of the three yes/no fields of articles: 0 none set, 1 all, 2 some.
    int EstadoNoSegundaImpresora = 0, EstadoDescripcionCentrada = 0, EstadoNoActualizarStock = 0;

    void PrepararModificacion();
    // The run: a simulation or the real change.
    void ModificarRegistros(bool Simulacion);
    // The choices as typed, and the records chosen.
    EleccionModificacion Eleccion() const;
    SeleccionRegistros Seleccion() const;
    // The rows listed by the last run.
    int FilasListadas() const;
    QString TextoListado(int fila, int columna) const;

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void campoElegido();
    void registrosElegidos();
    void condicionMarcada(int i);
    void comercialMarcado();
    void mostrarResultado(const ResultadoModificacion& r);

    ModeloFilasModificacion* modeloFilas_ = nullptr;
    bool cargado_ = false;
    bool preparado_ = false;
};

} // namespace brv
