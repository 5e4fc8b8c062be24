fixture file excel97.tps
