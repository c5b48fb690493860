#pragma once
// Shared pieces of the shell's tests: a company with its users database and
// user-event log, settings set for one test, and the windows opened through
// the registry recorded instead of shown.

#include "apoyo/EmpresaPrueba.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"

#include <QStringList>

#include <deque>
#include <memory>

#include <QString>

#include <utility>
#include <vector>

namespace pruebas {

// Sets a setting for the life of the object, then empties it again.
class AjusteTemporal {
public:
    AjusteTemporal(const QString& seccion, const QString& clave, const QString& valor);
    ~AjusteTemporal();
    AjusteTemporal(const AjusteTemporal&) = delete;
    AjusteTemporal& operator=(const AjusteTemporal&) = delete;

private:
    QString seccion_, clave_;
};

// While it lives, every dialog is answered with Aceptar (or Sí) and the
// text it offers; what was asked is kept. The scripted dialogs come back
// afterwards.
class DialogosAceptarTodo : public brv::ProveedorDialogos {
public:
    DialogosAceptarTodo();
    ~DialogosAceptarTodo() override;
    brv::RespuestaDialogo mostrar(const brv::PeticionDialogo& peticion) override;
    // Answers given before the default one, in order.
    void responder(brv::Respuesta boton, const QString& texto = QString());
    QStringList textos() const { return textos_; }

private:
    std::unique_ptr<brv::ProveedorDialogos> anterior_;
    std::deque<brv::RespuestaDialogo> cola_;
    QStringList textos_;
};

// Fixture: a company 01.MDB (record, tax types, user-event log), the users
// database with "ana" (every right) and "luis" (no right), "ana" logged in,
// and every opening through the registry recorded.
class ConShell : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;
    // Records openings of the window under its name.
    void registrar(const QString& ventana);
    // The user events written: (user, action) in order.
    std::vector<std::pair<QString, QString>> eventos();

    std::vector<std::pair<QString, brv::AperturaVentana>> abiertas;
};

} // namespace pruebas
