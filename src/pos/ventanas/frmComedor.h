#pragma once
// The floor plan ("Puestos"): the stations of one salon as pictures on a
// grid of 64-pixel cells over a tiled floor, green when free and red when
// they hold a parked ticket not yet invoiced. With the lock released the
// stations can be dragged to other cells; "Resetear puestos" arranges the
// salon in rows; "Guardar" writes the positions. In choice mode
// (`VerTicket`) a touch on a station closes the window and hands its code
// back in `Resultado`, with `Eleccion` True.

#include "pos/modComedor.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <vector>

class QAction;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QScrollArea;
class QToolBar;

namespace brv {

class frmComedor;

// The plan area: shows the plan as last drawn, the frame `s` over the cell
// of a pressed station, and hands the mouse to its window.
class PlanoComedor : public QWidget {
public:
    explicit PlanoComedor(frmComedor* ventana);
    void MostrarMarco(const QPoint& celda); // the frame on that cell
    void OcultarMarco();
    bool MarcoVisible() const { return marcoVisible_; }
    QPoint CeldaMarco() const { return marco_; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    frmComedor* ventana_;
    QPoint marco_;
    bool marcoVisible_ = false;
};

class frmComedor : public QDialog {
    Q_OBJECT
public:
    explicit frmComedor(QWidget* padre = nullptr);

    bool VerTicket = false;     // in: choice mode
    QString Resultado;          // out: the chosen station's code
    bool Eleccion = false;      // out: a station was chosen

    // Controls.
    PlanoComedor* p;                     // the plan area
    std::vector<QPushButton*> optSalon;  // member i shows salon i - 1; member 0 carries none
    QComboBox* comSalon;
    QToolBar* toolFichero;

    // The toolbar button of that key ("guardar", "bloquear", "resetear", "ayuda", "salir").
    QAction* boton(const QString& clave) const;

    // Draws the plan of the salon at that position of the salon list.
    void MostrarPuestos(int salon);

    const std::vector<DatosSalon>& Salones() const { return salones_; }
    const std::vector<DatosPuesto>& Puestos() const { return puestos_; }
    int SalonActual() const { return salonActual_; }
    int PuestoArrastrado() const { return arrastrado_; }
    // The plan as last drawn (floor, stations, labels and grid).
    const QImage& Dibujo() const { return dibujo_; }

    // The plan's mouse, in plan coordinates.
    void PlanoPulsado(const QPoint& punto);
    void PlanoMovido(const QPoint& punto);
    void PlanoSoltado(const QPoint& punto);

public slots:
    void on_optSalon_Click(int indice);
    void on_comSalon_Click(int indice);
    void on_toolFichero_ButtonClick(const QString& clave);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void cargar();
    void ElegirPuesto(const QString& texto);
    void OrdenarPuestosSalon();
    bool GuardarPosicionesPlano();
    qint32 codigoSalonActual() const;

    std::vector<DatosSalon> salones_;
    std::vector<DatosPuesto> puestos_;
    int salonActual_ = 0;
    int arrastrado_ = -1;
    bool cargaCorrecta_ = true;
    QImage dibujo_;
    QButtonGroup* grupoSalones_;
    QScrollArea* zonaPlano_;
};

// The built-in pictures: the floor tile and the default free and busy
// stations, 64 by 64 pixels each.
QImage ImagenSueloComedor();
QImage ImagenPuestoComedor(bool ocupado);
// The picture of a station: its own file when one is named and can be read
// as a picture, else the default of its state.
QImage ImagenDePuesto(const DatosPuesto& puesto, bool ocupado);

} // namespace brv
