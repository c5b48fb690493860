#pragma once
// The line selection window ("Selección de Ventas", "Selección de Compras"
// or "Tickets por Empleado"): six range rows (party, article or family,
// date, time, till, employee), the options "Solo Subtotales", "Recuento por
// Empleados" and "Cabecera Emp.", the copies and the printer; the list of
// document lines with a subtotal row per article or employee, the totals
// of quantity and amount and the number of lines listed; the toolbar and
// keys that build it (F5), print it (F8), print its chosen rows (F9), write
// it to a text file, choose its font and close it. A double click opens the
// document of a line.
//
// The builds are reports/selection/SeleccionLineas.h; the print and the
// text file are the shared list routines ImprimirLista and
// ExportarListaTexto.
//
// Form_Load runs at the first showEvent, where Form_Activate's closing of a
// window whose load failed happens too; cdlListados is the program's file,
// font and colour dialogs; Form_KeyDown and Form_KeyPress are the window's
// key preview (TeclaVentanaListado).

#include "reports/lists/ModeloListado.h"
#include "reports/lists/SalidasListado.h"
#include "reports/selection/SeleccionLineas.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolBar;

namespace brv {

class VistaPreviaTeclado;

class frmSeleccionVentas : public QWidget {
    Q_OBJECT

public:
    explicit frmSeleccionVentas(QWidget* padre = nullptr);
    ~frmSeleccionVentas() override;

    // Inputs, set before the window is shown.
    QString tipo;   // "Ventas"; anything else: purchases
    QString modelo; // "": articles by reference; else the article field ("Familia")
    QString clase;  // "Empleados": opens counting by employee

    // State: the load ended without error.
    bool cargado = false;

    // Controls.
    QToolBar* toolListados = nullptr;
    std::array<QCheckBox*, 6> chkSeleccion{};
    std::array<QLabel*, 6> txtSeleccion{};
    std::array<QLabel*, 6> etiDesde{};
    std::array<QLineEdit*, 6> txtDesde{};
    std::array<QLabel*, 6> etiHasta{};
    std::array<QLineEdit*, 6> txtHasta{};
    QCheckBox* chkSubtotales = nullptr;
    QCheckBox* chkEmpleados = nullptr;
    QCheckBox* chkCabecera = nullptr;
    std::map<int, QLabel*> etiCampo;  // 3 copies, 4 options, 5 count, 50 and 51 the sums
    std::map<int, QLabel*> etiNombre; // 50 quantity, 51 amount
    std::map<int, QLineEdit*> bdCampo; // 0: copies
    QWidget* UpDown1 = nullptr;
    QComboBox* comImpresora = nullptr;
    QPushButton* btnPropiedades = nullptr;
    QTableView* lvListados = nullptr;
    QProgressBar* pbListados = nullptr;

    // What the window hands its outputs to: the list print (ImprimirLista)
    // and the font dialog. Tests put their own in their place.
    ImpresionLista imprimir;
    std::function<std::optional<QFont>(const QFont& actual)> elegirFuente;

    // The window's operations.
    void Form_Load();
    void prepara_ventana();
    void lista_por_articulo();
    void lista_por_empleado();
    void imprime_listado();
    void imprime_seleccion();
    void exporta_texto();
    void elige_fuente();
    void abre_documento();

    // Handlers.
    void toolListados_ButtonClick(const QString& clave);
    void chkSeleccion_Click(int indice);
    void lvListados_ColumnClick(int columna);
    void lvListados_DblClick();
    void comImpresora_Click();
    void btnPropiedades_Click();

    const ModeloListado& modeloListado() const { return modelo_; }
    // What the build takes from the controls.
    EntradasSeleccion entradas() const;
    // The list as the outputs take it, its rows' choice included.
    ListaImprimible lista() const;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void construirLista(bool porEmpleado);
    void aplicarFuente(const QFont& fuente, const QColor& color);
    int copias() const;
    // The copies to print: none when the field says none. Without a printer
    // the list goes to a PDF file.
    int copiasAImprimir() const;

    ModeloListado modelo_;
    FuenteListado fuente_;
    VistaPreviaTeclado* teclas_ = nullptr;
    bool cargaHecha_ = false;
    bool construyendo_ = false;
};

} // namespace brv
