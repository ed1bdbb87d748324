quillmark-run
@CASE@/../../../examples/shaft/shaft.qmp
--set
D1=20h7
--set
D3=45
--set
D4=36js6
