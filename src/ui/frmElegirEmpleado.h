#pragma once
// The touch employee picker: one photo button per employee shown on the
// point of sale, in pages when they do not fit. After exec(), `Eleccion`
// tells whether an employee was pressed and `Resultado` holds his code.
// Closing without a choice leaves both as they were, so a reused instance
// keeps its earlier choice.

#include "ui/DialogoEleccion.h"
#include "ui/modElegirEmpleado.h"

#include <vector>

class QAction;
class QKeyEvent;
class QToolBar;
class QToolButton;

namespace brv {

class frmElegirEmpleado : public DialogoEleccion {
    Q_OBJECT
public:
    explicit frmElegirEmpleado(QWidget* padre = nullptr);

    // Result: the chosen employee's code as plain digits.
    QString Resultado;

    QToolBar* toolFichero;
    QAction* btnAnterior;
    QAction* btnSiguiente;
    // One button per employee, in code order, whatever the code.
    std::vector<QToolButton*> imagenes;
    const std::vector<EmpleadoTactil>& Empleados() const { return empleados_; }
    int Pagina() const { return pagina_; }
    int Paginas() const { return disposicion_.paginas; }

    // The neutral person shown for an employee without a usable photo.
    static QPixmap FotoPorDefecto();

public slots:
    void SeleccionarEmpleado(int indice);
    void on_toolFichero_ButtonClick(const QString& clave);

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void CargarBotonesEmpleados();
    void MostrarPagina(int pagina);
    bool teclaPrevia(QKeyEvent* tecla);

    std::vector<EmpleadoTactil> empleados_;
    DisposicionEmpleados disposicion_;
    QWidget* zona_;
    int pagina_ = 0;
};

} // namespace brv
