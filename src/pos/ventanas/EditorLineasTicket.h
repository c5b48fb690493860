#pragma once
// The ticket screen's line editor: every cell of the line grid is edited in
// one text box, txtEdit, laid over the cell. Per column it takes its length
// and key filter, writes its text formatted into the cell whenever the
// current cell changes, and on leaving runs the column's follow-up (the
// article entry, the employee's name, the totals). Its special keys: F4
// opens the article search (several articles at once), the article's price
// list, its discount rows or, on the employee columns, the employee picker;
// F9 asks for the line's quantity; Escape, Enter, Up and Down end the edit
// or move between lines.

#include "ui/EditorCeldaRejilla.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QKeyEvent;

namespace brv {

class frmTicket1024;

// The pickers the editor opens, replaceable so that tests script them.
struct SelectoresEditorTicket {
    // The article search with several rows allowed: the chosen references
    // in list order, nothing when cancelled.
    std::function<std::optional<QStringList>(QWidget* padre)> articulos;
    // The price list (modelo 1) or discount rows (modelo 2) of an article:
    // the chosen row's two columns, nothing when cancelled.
    std::function<std::optional<std::pair<QString, QString>>(QWidget* padre, int modelo, const QString& referencia,
                                                             qint32 cliente)>
        tarifa;
    // The employee picker: the chosen employee's code, nothing when cancelled.
    std::function<std::optional<qint32>(QWidget* padre)> empleado;
};
SelectoresEditorTicket& SelectoresEditor();

class EditorLineasTicket : public QObject {
    Q_OBJECT
public:
    explicit EditorLineasTicket(frmTicket1024& pantalla);

    EditorCeldaRejilla& Celda() { return celda_; }
    // The editor's special keys (F4, F9, Escape, Enter, Up, Down); other keys
    // do nothing. True when the key was one of them.
    bool ProcesarTeclaEditor(int tecla);
    // After an employee code was entered: its name into the name column
    // when the edit was confirmed, then the price column is made current.
    void MostrarNombreEmpleado(const QString& codigo);

private:
    bool alTeclearRejilla(QKeyEvent* tecla);
    void alDobleClic();
    void alEntrarRejilla();
    void alSalirEditor();
    void alCambiarEditor();
    int Columna() const;
    int Fila() const; // grid row, lines from 1
    void IrA(int fila, int columna);
    void BuscarArticulos();
    void ElegirEmpleado(int columna);
    void ElegirTarifa(int modelo);
    void PedirCantidad();

    frmTicket1024& p_;
    EditorCeldaRejilla celda_;
};

} // namespace brv
