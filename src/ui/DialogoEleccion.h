#pragma once
// The modal pick dialog every picker of the program follows: the caller
// creates it, sets its inputs, runs exec() and, after it closes, reads
// `Eleccion` (true when the user chose) and the results. The results stay
// readable on the instance until the caller releases it.

#include <QDialog>

namespace brv {

class DialogoEleccion : public QDialog {
    Q_OBJECT
public:
    explicit DialogoEleccion(QWidget* padre = nullptr) : QDialog(padre) { setModal(true); }

    // Results.
    bool Eleccion = false;
    QString Resultado1;
    QString Resultado2;

protected:
    // The user chose: the results are kept and the dialog closes.
    void Elegir(const QString& resultado1, const QString& resultado2)
    {
        Resultado1 = resultado1;
        Resultado2 = resultado2;
        Eleccion = true;
        accept();
    }
    // Nothing chosen: both results empty, and the dialog closes unless told otherwise.
    void NoElegir(bool cerrar = true)
    {
        Resultado1.clear();
        Resultado2.clear();
        Eleccion = false;
        if (cerrar)
            QDialog::reject();
    }
};

} // namespace brv
