#pragma once
// The touch pick-list of one table's rows, a code and a text, in large
// print. The caller sets `tabla`, `Campo1`, `Campo2` and the options, runs
// exec() and reads `Eleccion`, `Resultado1` and `Resultado2` (and
// SeleccionBusqueda with `SeleccionMultiple`). The keyboard button lets the
// user type a text of his own instead, handed back in `Resultado2`.

#include "ui/DialogoEleccion.h"

class QKeyEvent;
class QPushButton;
class QTableView;

namespace brv {

class ListaBusqueda;
class ModeloBusqueda;

class frmElegirDetalle : public DialogoEleccion {
    Q_OBJECT
public:
    explicit frmElegirDetalle(QWidget* padre = nullptr);

    // Inputs.
    QString tabla;
    QString Campo1;
    QString Campo2;
    bool Actualiza = false;
    bool SeleccionMultiple = false;
    bool OcultarTeclado = false;
    QString TextoInicial;   // the row whose text equals it is preselected

    QTableView* lvRegistros;
    QPushButton* btnSeleccionar;
    QPushButton* btnCancelar;
    QPushButton* btnTeclado;

    ModeloBusqueda& Registros() { return *modeloFilas_; }
    ListaBusqueda& Lista() { return *lista_; }

public slots:
    void CargarLista();
    void on_btnSeleccionar_clicked();
    void on_btnCancelar_clicked();
    void on_btnTeclado_clicked();

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void PrepararLista();
    bool teclaPrevia(QKeyEvent* tecla);

    ModeloBusqueda* modeloFilas_;
    ListaBusqueda* lista_;
    bool cargada_ = false;
};

} // namespace brv
