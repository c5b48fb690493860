#pragma once
// The stock and price grid: a chosen set of articles (all, a range of one
// field, or a search) in one grid of reference, description, stock, price 1
// without VAT and price 1 with VAT, edited cell by cell; editing either price
// works out the other. The grid keeps each row as values beside what it
// loaded, and the save writes only what changed (see MantenimientoArticulos).

#include "masters/MantenimientoArticulos.h"

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolBar;

namespace brv {

class RejillaEditable;

class frmArticulosMantenimiento : public QDialog {
    Q_OBJECT

public:
    explicit frmArticulosMantenimiento(QWidget* padre = nullptr);
    ~frmArticulosMantenimiento() override;

    enum Columna { ColReferencia, ColDescripcion, ColStock, ColPrecio, ColPrecioIva };

    QRadioButton *optTodos = nullptr, *optSeleccion = nullptr, *optBusqueda = nullptr;
    QGroupBox *frameSeleccion = nullptr, *frameBusqueda = nullptr;
    QComboBox *comCampoSeleccion = nullptr, *comCampoBusqueda = nullptr;
    std::array<QLabel*, 2> etiCampo{};
    std::array<QLineEdit*, 2> texSeleccion{};
    QLineEdit* texBusqueda = nullptr;
    QRadioButton *optBusEmpieza = nullptr, *optBusContiene = nullptr, *optBusTermina = nullptr;
    QToolBar *toolLista = nullptr, *toolFichero = nullptr;
    RejillaEditable* gridArticulos = nullptr;

    bool Modificado() const { return modificado_; }
    bool CargaCorrecta() const { return cargado_; }

    void CargarArticulos();
    void limpia_todo();
    void GuardarCambios();
    void CancelarCambios();
    void CerrarVentana();
    // The save question: true keeps the window open.
    bool PreguntarGuardarCambios();
    // Escape and the close box ask as Salir does.
    void reject() override;

    // The rows as they stand now.
    const std::vector<FilaMantenimiento>& Filas() const { return actuales_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void RestablecerEstado();
    void marcarModificado();
    void opcionElegida();
    void celdaCambiada(int fila, int columna);
    void escribirFila(int fila);
    SeleccionRegistros seleccion() const;
    bool teclaVentana(QKeyEvent* evento);

    std::vector<FilaMantenimiento> cargadas_, actuales_;
    bool modificado_ = false;
    bool cargado_ = false;
    bool cerrando_ = false;
    int rellenando_ = 0;
};

} // namespace brv
