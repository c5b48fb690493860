#pragma once
// The generic search dialog: lists a table's rows, narrows them by a text
// search in one field, a range of one field or not at all, sorts them by
// any column and hands back the chosen row's first two values.
//
// Inputs are set before exec(); after it, `Eleccion`, `Resultado1`,
// `Resultado2` and, with `SeleccionMultiple`, SeleccionBusqueda
// (ui/modBuscar.h) hold the choice. The special layouts of the ticket
// screen and the agenda are the variants 100, 101 and 200 of `modelo`.

#include "ui/DialogoEleccion.h"
#include "ui/modBuscar.h"

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace brv {

class ListaBusqueda;

class frmBuscar : public DialogoEleccion {
    Q_OBJECT
public:
    explicit frmBuscar(QWidget* padre = nullptr);

    // Inputs.
    QString tabla;
    QString Campo1;
    QString Campo2;
    QString CampoBusqueda;
    bool Actualiza = false;
    bool SeleccionMultiple = false;
    bool NoCompuestos = false;
    bool SoloCompuestos = false;
    int modelo = 0;
    QString caja;

    // Controls.
    QRadioButton* optTodos;
    QRadioButton* optSeleccion;
    QRadioButton* optBusqueda;
    QFrame* frameSeleccion;
    QFrame* frameBusqueda;
    QComboBox* comCampoSeleccion;
    QComboBox* comCampoBusqueda;
    std::array<QLineEdit*, 2> texSeleccion{};
    std::array<QLabel*, 6> etiCampo{};   // 0 "Desde:", 1 "Hasta:", 5 the row count
    QRadioButton* optBusEmpieza;
    QRadioButton* optBusContiene;
    QRadioButton* optBusTermina;
    QLineEdit* texBusqueda;
    QTableView* lvRegistros;
    QCheckBox* chkCaja;
    QPushButton* btnSeleccionar;
    QPushButton* btnCancelar;
    QPushButton* btnActualizar;
    QPushButton* btnTeclado;

    // The rows on show (typed values, formatted when shown).
    ModeloBusqueda& Registros() { return *modeloFilas_; }
    ListaBusqueda& Lista() { return *lista_; }
    // Which box the keyboard button fills: 0 from, 1 to, 2 search text, 99 none.
    int DestinoTeclado() const { return destinoTeclado_; }

public slots:
    void CargarLista();
    void on_btnSeleccionar_clicked();
    void on_btnCancelar_clicked();
    void on_btnTeclado_clicked();
    void on_optBusqueda_clicked();
    void on_optSeleccion_clicked();
    void on_optTodos_clicked();

protected:
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    void Cargar();
    void Activar();
    void PrepararLista();
    void CargarCampos();
    void AplicarDisposicionAmpliada();
    bool teclaPrevia(QKeyEvent* tecla);
    dao::Database BaseDeLaTabla();

    ModeloBusqueda* modeloFilas_;
    EntradaCatalogo entrada_;
    int destinoTeclado_ = 99;
    bool cargada_ = false;
    bool primeraCarga_ = false;
    bool tablaInexistente_ = false;
    ListaBusqueda* lista_;
};

// The article search of the line grids, several rows allowed: the chosen
// references in the order chosen; nothing when cancelled.
std::optional<QStringList> BuscarVariosArticulos(QWidget* padre);

// Registers frmBuscar and frmTeclado with the record opener, so the core
// routines (AbrirBusqueda, the phone book, the password box) can open them,
// and the calculator under its window name for the menus.
void InstalarDialogosBusqueda();

} // namespace brv
