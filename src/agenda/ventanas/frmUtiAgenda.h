#pragma once
// The appointment book ("Agenda"), shown modally: the day grid (time slots
// by employees, a table model behind a QTableView) on the left, and on the
// right the month calendar that chooses the day, the three boxes of the
// selected appointment with their commands, the day's general tasks, the
// reload, "&Recepcionar" (the shift dialog, then the ticket screen), the
// exit and a small toolbar.
//
// A slot is stored when a box is left after its cell changed: one row,
// updated or added, or deleted when the cell was emptied; a box left as it
// was writes nothing. Deleting and freeing act on the day shown. Every
// change of the task list rewrites that day's tasks. The agenda database
// is this window's own connection; the company's shared connection is only
// read (the employees, the customer and article names).
//
// A day whose stored slots cannot be read is told and locked: nothing is
// written for it until it is shown again, so no stored appointment is
// overwritten unseen. Stored slots the grid cannot show (past the hours or
// of an employee without a column) are listed when the day is shown.

#include "agenda/ModeloDiaAgenda.h"
#include "platform/dao/Dao.h"

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolBar;

namespace brv {

class TobrelButton;

class frmUtiAgenda : public QDialog {
    Q_OBJECT
public:
    explicit frmUtiAgenda(QWidget* padre = nullptr);
    ~frmUtiAgenda() override;

    // Window state.
    bool CargaCorrecta = false;
    // The input the keyboard button serves: 1 txtDescripcion, 2 txtCliente,
    // 3 txtNotas, 4 gridTareas, 99 none.
    int CampoActivo = 99;
    int FilaEditada = 0;
    QDate FechaActual;

    // Controls.
    QTableView* gridAgenda;
    QCalendarWidget* mvAgenda;
    QLabel* etiFecha;
    QLabel* etiCita;
    QLabel* etiDescripcion;
    QLabel* etiCliente;
    QLabel* etiNotas;
    QLineEdit* txtDescripcion;
    QLineEdit* txtCliente;
    QLineEdit* txtNotas;
    QPushButton* btnCliente;
    QPushButton* btnArticulo;
    QPushButton* btnNotas;
    QPushButton* btnTeclado;
    QPushButton* btnCitaBorrar;
    QPushButton* btnDisponible;
    QPushButton* btnNoDisponible;
    QLabel* etiTareas;
    QTableWidget* gridTareas;
    QLineEdit* txtEdit;
    QPushButton* btnTareaNueva;
    QPushButton* btnTareaBorrar;
    QPushButton* btnGenerarTicket;
    QPushButton* cmdRecargar;
    TobrelButton* btnSalir;
    QToolBar* toolFichero;

    ModeloDiaAgenda& modelo() { return modelo_; }
    // The day's tasks as the list shows them, row by row.
    QStringList Tareas() const;

    // The day grid and its day.
    void inicio_rejilla();
    void inicio_entradas();
    // At every load: the agenda laid out on the settings' hours when they
    // changed elsewhere and every slot keeps its time there.
    void ajustarHoras();
    void muestra_dia(const QDate& fecha);
    void borra_dia(const QDate& fecha);
    void guarda_dia(const QDate& fecha);

    // Appointments.
    void compone_cita();
    void guardarCita();
    void borra_cita();
    void marca_no_disponible();
    void marca_disponible();
    void asigna_cliente();
    void asigna_articulo();
    void asigna_notas();

    // Tasks.
    void nueva_tarea();
    void borra_tarea(int fila);
    // Opens the floating editor over the selected task; KeyAscii 0 to 32
    // starts it with the task's text, any other character with it alone.
    void MSFlexGridEdit(int KeyAscii);

    void salir();

public slots:
    void on_cmdRecargar_clicked();
    void on_mvAgenda_selectionChanged();
    void on_btnGenerarTicket_clicked();
    void on_btnTeclado_clicked();
    void on_toolFichero_buttonClicked(const QString& clave);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void cargar();
    void mostrarCitaSeleccionada();
    void guardarCitaEn(const QModelIndex& celda);
    // Deletes the selected slot's row and empties its cell.
    void vaciarHuecoSeleccionado();
    bool diaModificable();
    bool seleccionEnHueco() const;
    void cerrarEditorTarea();
    void guardarTareas();
    bool teclaPrevia(QKeyEvent* tecla);
    void guardarAnchos();

    ModeloDiaAgenda modelo_;
    dao::Database agenda_;
    HorasAgenda horas_;
    QString avisoHoras_;
    bool diaLeido_ = false;
    bool mostrandoCita_ = false;
    bool cerrada_ = false;
};

} // namespace brv
