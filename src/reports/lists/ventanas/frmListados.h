#pragma once
// The list window ("Listado de ..." or a report's own caption): the field
// catalogue, four selection rows with typed bounds, the order, the copies,
// the options and the printer; the built list with its sums strip and
// record count; the toolbar and keys that build it (F5), print it (F8),
// print its chosen rows (F9), write it as text, HTML or a spreadsheet, save
// its definition as a custom list file, choose its font and close it.
//
// The window shows a list definition (reports/lists/DefinicionListado.h)
// and reads it back from its controls; the set-up, the query, the build and
// the outputs are the logic beside it.

#include "reports/lists/ConstruirListado.h"
#include "reports/lists/ModeloListado.h"
#include "reports/lists/SalidasListado.h"

#include <QHash>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolBar;
class QToolButton;

namespace brv {

class VistaPreviaTeclado;

class frmListados : public QWidget {
    Q_OBJECT

public:
    explicit frmListados(QWidget* padre = nullptr);
    ~frmListados() override;

    // Inputs, set before the window is shown.
    QString tabla;
    int modelo = 0;
    QString tabla2;
    QString ficheropersonalizado;

    // State.
    bool cargado = false;
    // The bound last left: the on-screen keyboard edits it.
    QLineEdit* campo_activo = nullptr;

    // Controls.
    QToolBar* toolListados = nullptr;
    std::map<int, QLabel*> etiCampo; // 0 to 6
    QListWidget* listaCampos = nullptr;
    std::array<QCheckBox*, 4> chkSeleccion{};
    std::array<QComboBox*, 4> comSeleccion{};
    std::array<QLabel*, 4> etiDesde{};
    std::array<QLineEdit*, 4> txtDesde{};
    std::array<QLabel*, 4> etiHasta{};
    std::array<QLineEdit*, 4> txtHasta{};
    QComboBox* comOrden = nullptr;
    QCheckBox* chkCabecera = nullptr;
    QCheckBox* chkAsociados = nullptr;
    QCheckBox* chkSumas = nullptr;
    QCheckBox* chkDual = nullptr;
    std::map<int, QLineEdit*> bdCampo; // 0: copies
    QWidget* UpDown1 = nullptr;
    QComboBox* comImpresora = nullptr;
    QPushButton* btnPropiedades = nullptr;
    QPushButton* btnTeclado = nullptr;
    QTableView* lvListados = nullptr;
    QTableView* lvSumas = nullptr;
    QProgressBar* pbListados = nullptr;

    // What the window hands its outputs to: the list print (ImprimirLista),
    // the opening of the written spreadsheet (EjecutarShell) and the font
    // dialog. Tests put their own in their place.
    ImpresionLista imprimir;
    std::function<void(const QString& ruta)> abrirFichero;
    std::function<std::optional<QFont>(const QFont& actual)> elegirFuente;

    // The window's operations.
    void Form_Load();
    void prepara_listado();
    void listado_en_pantalla();
    void imprime_listado();
    void imprime_seleccion();
    void listado_en_fichero();
    void listado_en_web();
    void listado_en_excel();
    void guarda_fichero_personalizado();
    void elige_fuente();
    void anade_campos_calculados();
    void anade_campo_calculado(const QString& nombre);
    bool es_campo_calculado(int indice) const;
    QString tipo_campo_calculado(const QString& nombre) const;

    // The definition the controls hold now.
    DefinicionListado definicion() const;
    const ModeloListado& modeloListado() const { return modelo_; }
    const ModeloListado& modeloSumas() const { return sumas_; }
    // What the outputs take.
    SalidaListado salida() const;

    // Handlers.
    void toolListados_ButtonClick(const QString& clave);
    void chkSeleccion_Click(int indice);
    void comSeleccion_Click(int indice);
    void lvListados_ColumnClick(int columna);
    void comImpresora_Click();
    void btnPropiedades_Click();
    void btnTeclado_Click();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void mostrarDefinicion(const DefinicionListado& d);
    void llenarImpresoras();
    void mostrarMonedas();
    void fijarLongitud(int fila, int longitud);
    bool teclaVentana(QKeyEvent* tecla);
    bool filtrarTeclaLimite(QLineEdit* limite, int fila, QKeyEvent* tecla);
    void salirDeLimite(QLineEdit* limite, int fila);
    int filaDeLimite(const QObject* objeto) const;
    // Hands the rows over to the list's model.
    void mostrarResultado(ResultadoListado& r, bool completo);
    void anchosColumnas(const ResultadoListado& r);
    QHash<QString, int> anchoCabecera_; // a heading's width, by its mark and text, for the list's font
    void aplicarFuente(const QFont& fuente, const QColor& color);
    int copias() const;

    DefinicionListado def_;
    FuenteListado fuente_;
    ModeloListado modelo_;
    ModeloListado sumas_;
    VistaPreviaTeclado* teclas_ = nullptr;
    bool cargaHecha_ = false;
};

} // namespace brv
